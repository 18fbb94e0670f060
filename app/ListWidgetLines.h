/*
 * Lets register code read member numbers by line without knowing about widgets; it keeps a
 * reference, so the list must outlive it.
 */
#pragma once

#include "register/MemberRegister.h"

#include <QListWidget>

// The member numbers that a list widget's lines carry in their user data.
class TListWidgetLines final : public TMemberListLines {
public:
    static constexpr int MEMBER_ROLE = Qt::UserRole;

    explicit TListWidgetLines(const QListWidget& pvList) : FList(pvList) {}
    int LineCount() const override { return FList.count(); }
    std::optional<int> MemberOnLine(int pvLine) const override {
        const QListWidgetItem* lvItem = FList.item(pvLine);
        bool lvOk = false;
        // A line out of range has no item, and data that is not a number fails to convert; both
        // answer nothing, not member 0.
        const int lvMember = lvItem ? lvItem->data(MEMBER_ROLE).toInt(&lvOk) : 0;
        return lvOk ? std::optional<int>(lvMember) : std::nullopt;
    }

private:
    const QListWidget& FList;
};
