#pragma once

#include <QString>

// What the arrays' INI form needs of an INI file: keys read with a default and
// keys written in place. The configuration's INI file class implements it.
class TIniStore {
public:
    virtual ~TIniStore() = default;
    virtual QString ReadString(const QString& pvSection, const QString& pvKey,
                               const QString& pvDefault) const = 0;
    virtual int ReadInteger(const QString& pvSection, const QString& pvKey,
                            int pvDefault) const = 0;
    virtual void WriteString(const QString& pvSection, const QString& pvKey,
                             const QString& pvValue) = 0;
};
