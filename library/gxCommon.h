#pragma once

#include "library/gxAutoArrays.h"
#include "library/gxBinding.h"
#include "library/gxConstants.h"

#include <QChar>
#include <QString>

#include <functional>

// Shared settings of the component library, and the typed text access through
// which bound controls show and store variables.

using TgxLogProcedure = std::function<void(const QString& pvCaller, const QString& pvText)>;
using TgxBeepProcedure = std::function<void()>;

// "P" proper case (the initial setting), "U" upper case, "L" leave as typed.
QChar CaseConversion();
void SetCaseConversion(QChar pvMode);
// Names whose letter case ProperCase must keep as listed.
TResizeString& ExcludedConversionNames();

QString GetIniFile();
void SetIniFile(const QString& pvFilename);

void SetLogProcedure(TgxLogProcedure pvLogProcedure);
// Logs through the installed procedure; nothing when none is installed.
void gxLog(const QString& pvCaller, const QString& pvText);

// The beep of a value pushed back into its limits.
void SetBeepProcedure(TgxBeepProcedure pvBeepProcedure);
void gxBeep();

// Puts every setting above back as it was at start.
void ResetgxCommon();

void ProperCase(QString& pvValue);

QString GetTextString(const TgxBinding& pvBinding, TgxVariableType pvKind, int pvFormatNumber = 0,
                      int pvFormatDecimal = 0);

void SetTextString(const QString& pvText, const TgxBinding& pvBinding, TgxVariableType pvKind,
                   int pvFormatNumber = 0, int pvFormatDecimal = 0, bool pvProperCase = false,
                   int pvMinValue = 0, int pvMaxValue = 0);
