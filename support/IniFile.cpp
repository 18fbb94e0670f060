/*
 * Parses an INI text into ordered sections and entries, answers look-ups and edits in memory, and
 * writes the whole back through SafeSaveFile. Load records why a read failed, and Save refuses
 * while that reason is set, so an unread file is not replaced by empty settings. Look-ups go
 * through FindSection and FindEntry, which take the first match. WriteInteger and WriteBool go
 * through WriteString, so its line-break rule holds for them too.
 */
#include "support/IniFile.h"

#include "support/TextFile.h"

#include <QBuffer>
#include <QFile>

namespace {
bool SameName(const QString& pvA, const QString& pvB) {
    return pvA.compare(pvB, Qt::CaseInsensitive) == 0;
}
} // namespace

// Strips one minus sign, parses the rest as hexadecimal or decimal, then puts the sign back: "
// -$10 " gives -16. An empty text gives the default.
int IniTextToInteger(const QString& pvText, int pvDefault) {
    QString lvText = pvText.trimmed();
    bool lvNegative = false;
    if (lvText.startsWith(u'-')) {
        lvNegative = true;
        lvText.remove(0, 1);
    }
    bool lvOk = false;
    qint64 lvValue = 0;
    if (lvText.startsWith(u'$')) {
        lvValue = lvText.mid(1).toLongLong(&lvOk, 16);
    } else if (lvText.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        lvValue = lvText.mid(2).toLongLong(&lvOk, 16);
    } else {
        lvValue = lvText.toLongLong(&lvOk, 10);
    }
    // One sign is already gone, so a minus still in front means a text such as "--5", which would
    // otherwise parse as a number.
    if (!lvOk || lvText.startsWith(u'-')) {
        return pvDefault;
    }
    // The sign goes on before the range check, so that -2147483648 is accepted although 2147483648
    // is not.
    lvValue = lvNegative ? -lvValue : lvValue;
    const bool lvDecimal =
        !lvText.startsWith(u'$') && !lvText.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    // A decimal value must fit 32 bits; hexadecimal texts up to eight digits
    // wrap as 32-bit values do ("$FFFFFFFF" is -1).
    if (lvDecimal ? (lvValue > 0x7FFFFFFFLL || lvValue < -0x80000000LL)
                  : (lvValue > 0xFFFFFFFFLL || lvValue < -0x80000000LL)) {
        return pvDefault;
    }
    // Going through 32 unsigned bits gives the wrap: "$80000000" becomes -2147483648.
    return static_cast<int>(static_cast<quint32>(lvValue));
}

// Nothing is read here. Without a Load first, Save writes just what was put in memory.
TIniFile::TIniFile(const QString& pvFilename) : FFilename(pvFilename) {}

bool TIniFile::Load() {
    QFile lvFile(FFilename);
    // Cleared before anything can fail, so a failed read leaves no settings of an earlier one
    // behind.
    FSections.clear();
    // Each read decides afresh: one that failed is tried again by the next.
    FUnreadableReason.clear();
    if (!lvFile.exists()) {
        // A missing file counts as read, with nothing in it: NeverRead stays false and Save may
        // create the file.
        FEverLoaded = true;
        return false;
    }
    if (!lvFile.open(QIODevice::ReadOnly)) {
        FUnreadableReason = lvFile.errorString();
        return false;
    }
    const QByteArray lvText = lvFile.readAll();
    // readAll returns what it got before an error, so the error state decides whether the bytes
    // are complete.
    if (lvFile.error() != QFileDevice::NoError) {
        FUnreadableReason = lvFile.errorString();
        return false;
    }
    if (!FromText(lvText)) {
        FUnreadableReason = QStringLiteral("a line is longer than %1 bytes").arg(TEXT_LINE_LIMIT);
        return false;
    }
    FEverLoaded = true;
    return true;
}

bool TIniFile::FromText(const QByteArray& pvText) {
    FSections.clear();
    // The nameless section takes lines that come before any header, and makes FSections.back()
    // valid from the first line on.
    FSections.push_back(TSection());
    QByteArray lvBytes = pvText;
    QBuffer lvBuffer(&lvBytes);
    lvBuffer.open(QIODevice::ReadOnly);
    TextLineReader lvReader(lvBuffer);
    while (!lvReader.AtEnd()) {
        const QString lvLine = lvReader.ReadLine();
        if (lvReader.LineTooLong()) {
            // A half-parsed text is dropped whole, so that it cannot pass for the complete
            // settings.
            FSections.clear();
            return false;
        }
        const QString lvTrimmed = lvLine.trimmed();
        if (lvTrimmed.startsWith(u'[') && lvTrimmed.endsWith(u']')) {
            FSections.push_back(TSection{lvTrimmed.mid(1, lvTrimmed.size() - 2).trimmed(), {}});
            continue;
        }
        // Blank lines are not kept; ToText puts its own between sections.
        if (lvTrimmed.isEmpty()) {
            continue;
        }
        const qsizetype lvEquals = lvLine.indexOf(u'=');
        // An equals sign in first place has no key before it. The first one splits the line, so
        // "A=b=c" is key "A" with value "b=c".
        const QString lvKey = lvEquals > 0 ? lvLine.left(lvEquals).trimmed() : QString();
        if (lvKey.isEmpty() || lvTrimmed.startsWith(u';')) {
            // Not a key: kept as it stands, never turned into one.
            FSections.back().Entries.push_back(TEntry{QString(), lvLine});
        } else {
            // The value comes from the untrimmed line: "Name = Bob " gives key "Name" and value "
            // Bob ".
            FSections.back().Entries.push_back(TEntry{lvKey, lvLine.mid(lvEquals + 1)});
        }
    }
    // With no lines before the first header the nameless section goes, or Sections would list an
    // empty name.
    if (FSections.front().Entries.empty()) {
        FSections.erase(FSections.begin());
    }
    return true;
}

QByteArray TIniFile::ToText() const {
    QBuffer lvBuffer;
    lvBuffer.open(QIODevice::WriteOnly);
    TextLineWriter lvWriter(lvBuffer);
    bool lvFirst = true;
    for (const TSection& lvSection : FSections) {
        // Just a nameless section in first place goes without a header; its lines would belong to
        // another section anywhere else.
        if (!lvSection.Name.isEmpty() || !lvFirst) {
            if (!lvFirst) {
                lvWriter.WriteLine(QString());
            }
            lvWriter.WriteLine(QLatin1Char('[') + lvSection.Name + QLatin1Char(']'));
        }
        for (const TEntry& lvEntry : lvSection.Entries) {
            lvWriter.WriteLine(lvEntry.Key.isEmpty()
                                   ? lvEntry.Value
                                   : lvEntry.Key + QLatin1Char('=') + lvEntry.Value);
        }
        lvFirst = false;
    }
    return lvBuffer.data();
}

SafeSaveResult TIniFile::Save() const {
    if (Unreadable()) {
        return {false, QStringLiteral("not saved over ") + FFilename +
                           QStringLiteral(", which could not be read: ") + FUnreadableReason};
    }
    return SafeSaveFile(FFilename, ToText());
}

// The pointer is into FSections, so adding or erasing a section makes it invalid.
TIniFile::TSection* TIniFile::FindSection(const QString& pvSection) {
    for (TSection& lvSection : FSections) {
        if (SameName(lvSection.Name, pvSection)) {
            return &lvSection;
        }
    }
    return nullptr;
}

const TIniFile::TSection* TIniFile::FindSection(const QString& pvSection) const {
    return const_cast<TIniFile*>(this)->FindSection(pvSection);
}

const TIniFile::TEntry* TIniFile::FindEntry(const TSection& pvSection, const QString& pvKey) {
    for (const TEntry& lvEntry : pvSection.Entries) {
        // Kept comment lines have an empty key and are passed over, so looking for an empty key
        // finds nothing.
        if (!lvEntry.Key.isEmpty() && SameName(lvEntry.Key, pvKey)) {
            return &lvEntry;
        }
    }
    return nullptr;
}

QString TIniFile::ReadString(const QString& pvSection, const QString& pvKey,
                             const QString& pvDefault) const {
    const TSection* lvSection = FindSection(pvSection);
    const TEntry* lvEntry = lvSection ? FindEntry(*lvSection, pvKey) : nullptr;
    // A key that is present with an empty value gives the empty text, not the default.
    return lvEntry ? lvEntry->Value : pvDefault;
}

int TIniFile::ReadInteger(const QString& pvSection, const QString& pvKey, int pvDefault) const {
    const TSection* lvSection = FindSection(pvSection);
    const TEntry* lvEntry = lvSection ? FindEntry(*lvSection, pvKey) : nullptr;
    return lvEntry ? IniTextToInteger(lvEntry->Value, pvDefault) : pvDefault;
}

bool TIniFile::ReadBool(const QString& pvSection, const QString& pvKey, bool pvDefault) const {
    // Any number but 0 is true. A word such as "yes" is not an integer, so it gives the default.
    return ReadInteger(pvSection, pvKey, pvDefault ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& pvSection, const QString& pvKey, const QString& pvValue) {
    // A value never carries a line break into the file.
    const QString lvValue = WithoutLineBreaks(pvValue);
    TSection* lvSection = FindSection(pvSection);
    if (!lvSection) {
        FSections.push_back(TSection{pvSection, {}});
        // Taken after the push, which may move the sections in memory.
        lvSection = &FSections.back();
    }
    // An existing key is changed in its place and keeps its spelling; a new one goes to the end of
    // the section.
    if (auto* lvEntry = const_cast<TEntry*>(FindEntry(*lvSection, pvKey))) {
        lvEntry->Value = lvValue;
    } else {
        lvSection->Entries.push_back(TEntry{pvKey, lvValue});
    }
}

void TIniFile::WriteInteger(const QString& pvSection, const QString& pvKey, int pvValue) {
    WriteString(pvSection, pvKey, QString::number(pvValue));
}

void TIniFile::WriteBool(const QString& pvSection, const QString& pvKey, bool pvValue) {
    WriteString(pvSection, pvKey, pvValue ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::EraseSection(const QString& pvSection) {
    // Removes each section of that name, where the look-ups see just the first.
    std::erase_if(FSections,
                  [&](const TSection& pvEach) { return SameName(pvEach.Name, pvSection); });
}

void TIniFile::ClearSection(const QString& pvSection) {
    for (TSection& lvSection : FSections) {
        if (SameName(lvSection.Name, pvSection)) {
            lvSection.Entries.clear();
        }
    }
}

bool TIniFile::SectionExists(const QString& pvSection) const {
    return FindSection(pvSection) != nullptr;
}

bool TIniFile::ValueExists(const QString& pvSection, const QString& pvKey) const {
    const TSection* lvSection = FindSection(pvSection);
    return lvSection && FindEntry(*lvSection, pvKey);
}

QStringList TIniFile::Sections() const {
    QStringList lvNames;
    for (const TSection& lvSection : FSections) {
        lvNames.append(lvSection.Name);
    }
    return lvNames;
}

QStringList TIniFile::Keys(const QString& pvSection) const {
    QStringList lvKeys;
    if (const TSection* lvSection = FindSection(pvSection)) {
        for (const TEntry& lvEntry : lvSection->Entries) {
            if (!lvEntry.Key.isEmpty()) {
                lvKeys.append(lvEntry.Key);
            }
        }
    }
    return lvKeys;
}
