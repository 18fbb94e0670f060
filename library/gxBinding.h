#pragma once

#include "library/gxAutoArrays.h"

#include <QChar>
#include <QString>

#include <variant>

// What a bound control shows and stores: a plain variable, or an element of an
// auto array chosen by up to three indexes (-1 = not used). The pointer keeps
// its type, so a control of one kind can never write through another type.
using TgxBindingTarget =
    std::variant<std::monostate, bool*, QChar*, int*, quint16*, double*, QString*, TResizeBoolean*,
                 TResizeBooleanX2*, TResizeChar*, TResizeCharX2*, TResizeInteger*,
                 TResizeIntegerX2*, TResizeIntegerX3*, TResizeLongint*, TResizeLongintX2*,
                 TResizeString*, TResizeStringX2*, TResizeStringX3*, TResizeDouble*,
                 TResizeDoubleX2*>;

struct TgxBinding {
    TgxBinding() = default;
    template <typename T>
    TgxBinding(T* pvAddress, int pvIndex1 = -1, int pvIndex2 = -1, int pvIndex3 = -1)
        : Address(pvAddress), Index1(pvIndex1), Index2(pvIndex2), Index3(pvIndex3) {
        if (!pvAddress) {
            Address = std::monostate();
        }
    }

    bool IsNil() const { return std::holds_alternative<std::monostate>(Address); }

    TgxBindingTarget Address;
    int Index1 = -1;
    int Index2 = -1;
    int Index3 = -1;
};
