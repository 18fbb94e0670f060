/*
 * Finds the form or dialog around a control and passes change marks to it or asks it whether it is
 * read-only; without one, nothing is marked and the control counts as writable.
 */
#include "library/gxChangeOwner.h"

#include <QWidget>

TgxChangeOwner* ChangeOwnerOf(const QWidget* pvControl) {
    // Starts at the parent, so a control is never its own owner, and the nearest owner wins when
    // they are nested.
    for (QWidget* lvParent = pvControl ? pvControl->parentWidget() : nullptr; lvParent;
         lvParent = lvParent->parentWidget()) {
        if (auto* lvOwner = dynamic_cast<TgxChangeOwner*>(lvParent)) {
            return lvOwner;
        }
    }
    return nullptr;
}

void MarkOwnerChanged(QWidget* pvControl) {
    if (TgxChangeOwner* lvOwner = ChangeOwnerOf(pvControl)) {
        lvOwner->SetFormAsChanged(pvControl);
    }
}

bool InReadOnlyForm(const QWidget* pvControl) {
    const TgxChangeOwner* lvOwner = ChangeOwnerOf(pvControl);
    return lvOwner && lvOwner->IsReadOnlyForm();
}
