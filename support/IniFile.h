#pragma once

#include "support/IniStore.h"
#include "support/SafeSave.h"

#include <QString>
#include <QStringList>

#include <vector>

// An INI file kept in memory in file order. Sections and keys are found
// without regard to letter case; values are read exactly as written, trailing
// spaces included. Integers are decimal or "$" + hexadecimal; booleans are
// written "1"/"0" and read as integers. Save replaces the file atomically.
class TIniFile final : public TIniStore {
public:
    explicit TIniFile(const QString& pvFilename);

    // Reads the file; a missing file gives an empty one. Answers whether the
    // file was read. A file that exists but cannot be read (no permission, an
    // I/O error, a line over the reader's limit) also gives an empty one, and
    // from then on this object refuses to save over it.
    bool Load();
    SafeSaveResult Save() const;
    bool Unreadable() const { return !FUnreadableReason.isEmpty(); }
    // Whether every read so far failed: the settings in memory are then not
    // the file's, and no save may replace it.
    bool NeverRead() const { return !FEverLoaded && Unreadable(); }
    const QString& UnreadableReason() const { return FUnreadableReason; }
    const QString& FileName() const { return FFilename; }

    QString ReadString(const QString& pvSection, const QString& pvKey,
                       const QString& pvDefault) const override;
    int ReadInteger(const QString& pvSection, const QString& pvKey, int pvDefault) const override;
    bool ReadBool(const QString& pvSection, const QString& pvKey, bool pvDefault) const;
    void WriteString(const QString& pvSection, const QString& pvKey,
                     const QString& pvValue) override;
    void WriteInteger(const QString& pvSection, const QString& pvKey, int pvValue);
    void WriteBool(const QString& pvSection, const QString& pvKey, bool pvValue);
    void EraseSection(const QString& pvSection);
    // Removes every line of the section but keeps it in its place.
    void ClearSection(const QString& pvSection);
    bool SectionExists(const QString& pvSection) const;
    bool ValueExists(const QString& pvSection, const QString& pvKey) const;
    QStringList Sections() const;
    QStringList Keys(const QString& pvSection) const;

    QByteArray ToText() const;
    // False when a line is over the reader's limit; the sections are then empty.
    bool FromText(const QByteArray& pvText);

private:
    struct TEntry {
        QString Key;   // empty for a comment or other line kept as it stands
        QString Value; // the value, or the whole kept line
    };
    struct TSection {
        QString Name;
        std::vector<TEntry> Entries;
    };

    TSection* FindSection(const QString& pvSection);
    const TSection* FindSection(const QString& pvSection) const;
    static const TEntry* FindEntry(const TSection& pvSection, const QString& pvKey);

    QString FFilename;
    QString FUnreadableReason;
    bool FEverLoaded = false;
    std::vector<TSection> FSections; // a first section with an empty name holds lines before any
};

// "$1F" and "0x1F" are hexadecimal; anything unreadable gives pvDefault.
int IniTextToInteger(const QString& pvText, int pvDefault);
