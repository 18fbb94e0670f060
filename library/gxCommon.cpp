/*
 * Moves values between program variables and the text that controls show. GetTextString and
 * SetTextString choose by kind which C++ type to expect, then ReadAs and WriteAs look for that
 * type, or an array of it, in the address the binding holds. When the address has another type or
 * an index is negative, reading gives an empty text and writing changes nothing. The case mode,
 * the excluded names, the ini file name and the log and beep procedures sit in one shared state
 * object, which the conversions use while they work.
 */
#include "library/gxCommon.h"

#include <cmath>
#include <optional>

namespace {
// The initial values here are the start settings, and ResetgxCommon returns to them by assigning a
// fresh object. A setting added here is therefore reset without further code.
struct TgxCommonState {
    QChar CaseConversion = u'P';
    TResizeString ExcludedConversionNames{QString()};
    QString IniFile;
    TgxLogProcedure LogProcedure;
    TgxBeepProcedure BeepProcedure;
};

// The object is built on the first call, so code that runs during static initialization already
// finds it ready.
TgxCommonState& State() {
    static TgxCommonState lvState;
    return lvState;
}

// Arrays take one index per dimension, none of them -1.
template <typename TArray> bool IndexesFit(const TArray& pvArray, const TgxBinding& pvBinding) {
    // The requires test asks whether a call with that many indexes would compile; nothing is read
    // from the array.
    if constexpr (requires { pvArray.GetValue(0, 0, 0); }) {
        return pvBinding.Index1 >= 0 && pvBinding.Index2 >= 0 && pvBinding.Index3 >= 0;
    } else if constexpr (requires { pvArray.GetValue(0, 0); }) {
        return pvBinding.Index1 >= 0 && pvBinding.Index2 >= 0;
    } else {
        return pvBinding.Index1 >= 0;
    }
}

// Call this after IndexesFit has agreed, since the indexes go to the array unchecked.
template <typename TArray> auto ReadElement(const TArray& pvArray, const TgxBinding& pvBinding) {
    if constexpr (requires { pvArray.GetValue(0, 0, 0); }) {
        return pvArray.GetValue(pvBinding.Index1, pvBinding.Index2, pvBinding.Index3);
    } else if constexpr (requires { pvArray.GetValue(0, 0); }) {
        return pvArray.GetValue(pvBinding.Index1, pvBinding.Index2);
    } else {
        return pvArray.GetValue(pvBinding.Index1);
    }
}

template <typename TArray, typename V>
void WriteElement(TArray& pvArray, const TgxBinding& pvBinding, const V& pvValue) {
    // Tests GetValue, not SetValue, so that reading and writing settle on the same number of
    // indexes for an array type.
    if constexpr (requires { pvArray.GetValue(0, 0, 0); }) {
        pvArray.SetValue(pvBinding.Index1, pvBinding.Index2, pvBinding.Index3, pvValue);
    } else if constexpr (requires { pvArray.GetValue(0, 0); }) {
        pvArray.SetValue(pvBinding.Index1, pvBinding.Index2, pvValue);
    } else {
        pvArray.SetValue(pvBinding.Index1, pvValue);
    }
}

// The bound value when the binding points at one of TTargets: the plain
// variable V itself or an auto array of V.
template <typename V, typename... TTargets> std::optional<V> ReadAs(const TgxBinding& pvBinding) {
    std::optional<V> lvResult;
    auto lvTry = [&]<typename T>(T* const* pvTarget) {
        // get_if gives null when the address holds another type, so the fold below runs through
        // the listed types and the one that matches fills the result.
        if (lvResult || !pvTarget) {
            return;
        }
        if constexpr (std::is_same_v<T, V>) {
            lvResult = **pvTarget;
        } else if (IndexesFit(**pvTarget, pvBinding)) {
            // With a negative index this branch is skipped and the result stays empty, which
            // callers show as an empty text.
            lvResult = V(ReadElement(**pvTarget, pvBinding));
        }
    };
    (lvTry(std::get_if<TTargets*>(&pvBinding.Address)), ...);
    return lvResult;
}

// Counterpart of ReadAs. A type missing from TTargets is silently passed over, so the list a
// caller gives decides which variables a kind may change.
template <typename V, typename... TTargets>
void WriteAs(const TgxBinding& pvBinding, const V& pvValue) {
    bool lvDone = false;
    auto lvTry = [&]<typename T>(T* const* pvTarget) {
        if (lvDone || !pvTarget) {
            return;
        }
        // Set before the index test: a matching array with a negative index ends the search
        // without a write.
        lvDone = true;
        if constexpr (std::is_same_v<T, V>) {
            **pvTarget = pvValue;
        } else if (IndexesFit(**pvTarget, pvBinding)) {
            WriteElement(**pvTarget, pvBinding, pvValue);
        }
    };
    (lvTry(std::get_if<TTargets*>(&pvBinding.Address)), ...);
}

QString NumberText(std::optional<int> pvValue, int pvFormatNumber) {
    if (!pvValue) {
        return QString();
    }
    const QString lvText = QString::number(*pvValue);
    // Keeps the leftmost characters, and a minus sign counts as one: with a format of 3, 12345
    // gives "123" and -123 gives "-12". A format of 0 means no cut.
    return pvFormatNumber != 0 ? lvText.left(pvFormatNumber) : lvText;
}

// Fixed notation after rounding to pvPrecision significant digits; a value
// with more whole digits than that is shown in scientific notation.
QString FixedText(double pvValue, int pvPrecision, int pvDecimals) {
    // 15 significant digits is what a double holds reliably, so 0 or an out-of-range precision
    // falls back to it.
    if (pvPrecision <= 0 || pvPrecision > 15) {
        pvPrecision = 15;
    }
    // Zero is set apart because its logarithm is minus infinity. For 1234.5 the logarithm is about
    // 3.09, which gives 4 whole digits; with precision 3 the result is then "1.23E+03".
    const int lvWholeDigits =
        pvValue == 0.0 ? 1 : int(std::floor(std::log10(std::fabs(pvValue)))) + 1;
    if (lvWholeDigits > pvPrecision) {
        return QString::number(pvValue, 'E', pvPrecision - 1);
    }
    // Rounding goes through text and back: 12.3456 with precision 4 and 3 decimals becomes 12.35
    // and is shown as "12.350".
    const double lvRounded = QString::number(pvValue, 'g', pvPrecision).toDouble();
    return QString::number(lvRounded, 'f', std::max(0, pvDecimals));
}

// Text that is not wholly a decimal integer gives 0, such as "", "12a", "12.5" or a number too
// large for int.
int IntegerOrZero(const QString& pvText) {
    bool lvOk = false;
    const int lvValue = pvText.trimmed().toInt(&lvOk, 10);
    return lvOk ? lvValue : 0;
}

// A limit of 0 means no limit on that side, so -5 passes when the minimum is 0. With limits 1 and
// 10, 15 becomes 10 and 0 becomes 1, each with a beep.
int LimitValue(int pvValue, int pvMinValue, int pvMaxValue) {
    if (pvMaxValue > 0 && pvValue > pvMaxValue) {
        gxBeep();
        pvValue = pvMaxValue;
    }
    // A maximum of -1 turns zero and positive input into 0 without a beep. The minimum is applied
    // afterwards and can still raise that 0.
    if (pvMaxValue == -1 && pvValue > -1) {
        pvValue = 0;
    }
    if (pvMinValue != 0 && pvValue < pvMinValue) {
        gxBeep();
        pvValue = pvMinValue;
    }
    return pvValue;
}

QChar FirstCharOrSpace(const QString& pvText) {
    return pvText.isEmpty() ? QChar(u' ') : pvText.at(0);
}

void StoreLongString(const QString& pvText, const TgxBinding& pvBinding) {
    if (auto* lvArray = std::get_if<TResizeStringX2*>(&pvBinding.Address)) {
        try {
            // Negative indexes are dropped quietly by WriteAs; an exception from the array itself
            // is logged with both indexes and the array's sizes, then passed on to the caller.
            WriteAs<QString, TResizeStringX2>(pvBinding, pvText);
        } catch (const std::exception&) {
            gxLog(QStringLiteral("TResizeStringX2.SetValue"),
                  QString::number(pvBinding.Index1) + QLatin1Char(',') +
                      QString::number(pvBinding.Index2) + QLatin1Char(',') +
                      QString::number((*lvArray)->RowCount()) + QLatin1Char(',') +
                      QString::number((*lvArray)->RowLength(pvBinding.Index1)));
            throw;
        }
        return;
    }
    WriteAs<QString, QString, TResizeString, TResizeStringX3>(pvBinding, pvText);
}
} // namespace

QChar CaseConversion() {
    return State().CaseConversion;
}

void SetCaseConversion(QChar pvMode) {
    State().CaseConversion = pvMode;
}

// Hands out the live list, so a change made through the reference counts from the next ProperCase
// call.
TResizeString& ExcludedConversionNames() {
    return State().ExcludedConversionNames;
}

QString GetIniFile() {
    return State().IniFile;
}

void SetIniFile(const QString& pvFilename) {
    State().IniFile = pvFilename;
}

void SetLogProcedure(TgxLogProcedure pvLogProcedure) {
    State().LogProcedure = std::move(pvLogProcedure);
}

void gxLog(const QString& pvCaller, const QString& pvText) {
    // Calling an empty std::function throws, hence the test here and in gxBeep.
    if (State().LogProcedure) {
        State().LogProcedure(pvCaller, pvText);
    }
}

void SetBeepProcedure(TgxBeepProcedure pvBeepProcedure) {
    State().BeepProcedure = std::move(pvBeepProcedure);
}

void gxBeep() {
    if (State().BeepProcedure) {
        State().BeepProcedure();
    }
}

void ResetgxCommon() {
    // Replaces the contents but not the object, so a reference obtained from
    // ExcludedConversionNames stays valid.
    State() = TgxCommonState();
}

void ProperCase(QString& pvValue) {
    const QChar lvMode = CaseConversion();
    if (lvMode == u'U') {
        pvValue = pvValue.toUpper();
    } else if (lvMode == u'P') {
        QString lvDone;
        lvDone.reserve(pvValue.size());
        for (const QChar lvChar : std::as_const(pvValue)) {
            // Looks at the text converted so far, not at the input, so a prefix counts once its
            // own capital is in place: "mcdonald" gives "M", then "Mc", and the d that follows
            // becomes D, making "McDonald".
            const bool lvWordStart =
                lvDone.isEmpty() || lvDone.endsWith(u' ') || lvDone.endsWith(u'-') ||
                lvDone.endsWith(u'/') || lvDone.endsWith(u'.') ||
                lvDone.endsWith(QLatin1String("O'")) || lvDone.endsWith(QLatin1String("Mc")) ||
                lvDone.endsWith(QLatin1String("Mac"));
            // Just a to z are raised, by the 32 that separates the cases in ASCII. Capitals
            // already typed stay, so "SMITH" is not lowered.
            const bool lvLowerLetter = lvChar >= u'a' && lvChar <= u'z';
            lvDone.append(lvWordStart && lvLowerLetter ? QChar(lvChar.unicode() - 32) : lvChar);
        }
        pvValue = lvDone;
    }

    const TResizeString& lvNames = ExcludedConversionNames();
    const QString lvUpperValue = pvValue.toUpper();
    // This pass runs in each case mode, "L" included. It starts at element 1, finds a name inside
    // longer words too, and stops after the first listed name that occurs, so the order of the
    // list matters.
    for (int i = 1; i <= lvNames.GetLength(); ++i) {
        const QString lvName = lvNames.GetValue(i);
        if (!lvName.isEmpty() && lvUpperValue.contains(lvName.toUpper())) {
            pvValue.replace(lvName, lvName, Qt::CaseInsensitive);
            return;
        }
    }
}

// Kinds without a case here, such as those for combo boxes, give an empty text. The two format
// arguments mean a maximum length for numbers and strings, but significant digits and decimals for
// real numbers.
QString GetTextString(const TgxBinding& pvBinding, TgxVariableType pvKind, int pvFormatNumber,
                      int pvFormatDecimal) {
    QString lvText;
    switch (pvKind) {
    case GX_BOOLEAN_VALUE:
        if (auto lvValue = ReadAs<bool, bool, TResizeBoolean, TResizeBooleanX2>(pvBinding)) {
            lvText = *lvValue ? QStringLiteral("-1") : QStringLiteral("0");
        }
        break;
    case GX_CHARACTER:
        if (auto lvValue = ReadAs<QChar, QChar, TResizeChar, TResizeCharX2>(pvBinding)) {
            lvText = QString(*lvValue);
        }
        break;
    case GX_INTEGER_NUMBER:
        lvText = NumberText(
            ReadAs<int, int, TResizeInteger, TResizeIntegerX2, TResizeIntegerX3>(pvBinding),
            pvFormatNumber);
        break;
    case GX_LONGINT_NUMBER:
        lvText = NumberText(ReadAs<int, int, TResizeLongint, TResizeLongintX2>(pvBinding),
                            pvFormatNumber);
        break;
    case GX_WORD_NUMBER:
        if (auto lvValue = ReadAs<quint16, quint16>(pvBinding)) {
            lvText = NumberText(int(*lvValue), pvFormatNumber);
        }
        break;
    case GX_LONG_STRING:
        if (auto lvValue =
                ReadAs<QString, QString, TResizeString, TResizeStringX2, TResizeStringX3>(
                    pvBinding)) {
            lvText = pvFormatNumber != 0 ? lvValue->left(pvFormatNumber) : *lvValue;
        }
        break;
    case GX_REAL_NUMBER:
        if (auto lvValue = ReadAs<double, double, TResizeDouble, TResizeDoubleX2>(pvBinding)) {
            lvText = FixedText(*lvValue, pvFormatNumber, pvFormatDecimal);
        }
        break;
    default:
        break;
    }
    // Trailing spaces go for each kind, so a character variable holding a space shows as empty;
    // SetTextString turns the empty text back into a space.
    while (lvText.endsWith(u' ')) {
        lvText.chop(1);
    }
    return lvText;
}

void SetTextString(const QString& pvText, const TgxBinding& pvBinding, TgxVariableType pvKind,
                   int pvFormatNumber, int pvFormatDecimal, bool pvProperCase, int pvMinValue,
                   int pvMaxValue) {
    Q_UNUSED(pvFormatNumber);
    Q_UNUSED(pvFormatDecimal);
    if (pvBinding.IsNil()) {
        return;
    }
    switch (pvKind) {
    case GX_BOOLEAN_VALUE:
        // Exactly "-1", the text GetTextString gives for true, stores true; other text, "1"
        // included, stores false.
        WriteAs<bool, bool, TResizeBoolean, TResizeBooleanX2>(pvBinding,
                                                              pvText == QLatin1String("-1"));
        break;
    case GX_CHARACTER: {
        QString lvText = pvText.isEmpty() ? QStringLiteral(" ") : pvText;
        if (pvProperCase) {
            // Converting before the first character is taken lets a single typed letter become a
            // capital: "a" is stored as "A" in mode "P".
            ProperCase(lvText);
        }
        WriteAs<QChar, QChar, TResizeChar, TResizeCharX2>(pvBinding, FirstCharOrSpace(lvText));
        break;
    }
    case GX_CHECKBOX_BOOLEAN:
        // The reverse of the rule for GX_BOOLEAN_VALUE: everything but "0" is true, even an empty
        // text.
        WriteAs<bool, bool, TResizeBoolean>(pvBinding, pvText != QLatin1String("0"));
        break;
    case GX_COMBOBOX_CHAR:
    case GX_COMBOBOX_CHAR_INDEX:
        // The combo box kinds write to plain variables and not to array elements, and they skip
        // the case conversion and the limits.
        WriteAs<QChar, QChar>(pvBinding, FirstCharOrSpace(pvText));
        break;
    case GX_COMBOBOX_NUMBER:
    case GX_COMBOBOX_NUMBER_ZERO:
        WriteAs<int, int>(pvBinding, IntegerOrZero(pvText));
        break;
    case GX_COMBOBOX_STRING:
        WriteAs<QString, QString>(pvBinding, pvText);
        break;
    case GX_INTEGER_NUMBER: {
        const int lvValue = LimitValue(IntegerOrZero(pvText), pvMinValue, pvMaxValue);
        WriteAs<int, int, TResizeInteger, TResizeIntegerX2, TResizeIntegerX3>(pvBinding, lvValue);
        break;
    }
    case GX_WORD_NUMBER: {
        const int lvValue = LimitValue(IntegerOrZero(pvText), pvMinValue, pvMaxValue);
        // The address holds one type, so at most one of these two calls writes. The cast keeps the
        // low 16 bits, so 65536 would become 0; the limits are applied before it.
        WriteAs<quint16, quint16>(pvBinding, static_cast<quint16>(lvValue));
        WriteAs<int, TResizeInteger, TResizeIntegerX2>(pvBinding, lvValue);
        break;
    }
    case GX_LONGINT_NUMBER:
        WriteAs<int, int, TResizeLongint, TResizeLongintX2>(pvBinding, IntegerOrZero(pvText));
        break;
    case GX_LONG_STRING: {
        QString lvText = pvText;
        if (pvProperCase) {
            ProperCase(lvText);
        }
        StoreLongString(lvText, pvBinding);
        break;
    }
    case GX_REAL_NUMBER: {
        bool lvOk = false;
        const double lvValue =
            (pvText.isEmpty() ? QStringLiteral("0") : pvText.trimmed()).toDouble(&lvOk);
        WriteAs<double, double, TResizeDouble, TResizeDoubleX2>(pvBinding, lvOk ? lvValue : 0.0);
        break;
    }
    default:
        break;
    }
}
