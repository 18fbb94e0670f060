/*
 * Moves speech requests between single records, a list with one array per field, and the text data
 * file. A record takes seven lines in a fixed order, from FileName to Speed; SavedString is not
 * among them. The list loader must test a record's first line for the end mark before taking it as
 * a file name, so the remaining fields have a loader of their own.
 */
#include "library/gxSpeechInfo.h"

namespace {
// A record cut short by the end of the file ends the load.
QString ReadFieldLine(TgxTextFile& pvFile) {
    // AbortUnexpectedEof throws, so no field is read past the end of the file.
    if (pvFile.Eof()) {
        AbortUnexpectedEof(pvFile);
    }
    return ReadLnWithComments(pvFile);
}

int ReadIntegerLine(TgxTextFile& pvFile) {
    int lvValue = 0;
    if (!TgxElementText<int>::Read(ReadFieldLine(pvFile), lvValue)) {
        // An unreadable number is only noted on the file, and the load goes on with the next line.
        DisplayVariantError(pvFile);
    }
    return lvValue;
}
} // namespace

void TSpeechInfo::CopyTo(TSpeechInfo& pvDestn) const {
    // The assignment below overwrites every field, so the destination's own SavedString is set
    // aside and put back.
    const QString lvSaved = pvDestn.SavedString;
    pvDestn = *this;
    pvDestn.SavedString = lvSaved;
}

// Creates the destination when there is none; an existing one keeps its SavedString.
void TSpeechInfo::CopyTo(std::unique_ptr<TSpeechInfo>& pvDestn) const {
    if (!pvDestn) {
        pvDestn = std::make_unique<TSpeechInfo>();
    }
    CopyTo(*pvDestn);
}

// Writes all eight fields at one index, SavedString included, unlike CopyTo.
void TSpeechInfo::CopyToResize(int pvIndex, TResizeSpeechInfo& pvDestn) const {
    pvDestn.FileName.SetValue(pvIndex, FileName);
    pvDestn.Volume.SetValue(pvIndex, Volume);
    pvDestn.BusyAction.SetValue(pvIndex, BusyAction);
    pvDestn.Pitch.SetValue(pvIndex, Pitch);
    pvDestn.SpeechText.SetValue(pvIndex, SpeechText);
    pvDestn.UseSpeech.SetValue(pvIndex, UseSpeech);
    pvDestn.SavedString.SetValue(pvIndex, SavedString);
    pvDestn.Speed.SetValue(pvIndex, Speed);
}

void TSpeechInfo::LoadFromDisk(TgxTextFile& pvFile) {
    FileName = TextFromLine(ReadFieldLine(pvFile));
    LoadFieldsAfterFileName(pvFile);
}

// Reads must follow the order in which SaveToDisk writes, since the lines carry no field names.
void TSpeechInfo::LoadFieldsAfterFileName(TgxTextFile& pvFile) {
    Volume = ReadIntegerLine(pvFile);
    const QString lvBusyAction = TextFromLine(ReadFieldLine(pvFile));
    // An empty line gives a blank, because at(0) needs at least one character.
    BusyAction = lvBusyAction.isEmpty() ? QChar(u' ') : lvBusyAction.at(0);
    Pitch = ReadIntegerLine(pvFile);
    SpeechText = TextFromLine(ReadFieldLine(pvFile));
    // Only the exact text "TRUE" gives true; anything else, such as "true", reads as false.
    UseSpeech = ReadFieldLine(pvFile) == QLatin1String("TRUE");
    Speed = ReadIntegerLine(pvFile);
}

void TSpeechInfo::SaveToDisk(TextLineWriter& pvFile) const {
    pvFile.WriteLine(TgxElementText<QString>::Write(FileName));
    pvFile.WriteLine(TgxElementText<int>::Write(Volume));
    pvFile.WriteLine(TgxElementText<QChar>::Write(BusyAction));
    pvFile.WriteLine(TgxElementText<int>::Write(Pitch));
    pvFile.WriteLine(TgxElementText<QString>::Write(SpeechText));
    pvFile.WriteLine(TgxElementText<bool>::Write(UseSpeech));
    pvFile.WriteLine(TgxElementText<int>::Write(Speed));
}

TSpeechInfo TResizeSpeechInfo::GetValue(int pvIndex) const {
    TSpeechInfo lvInfo;
    lvInfo.FileName = FileName.GetValue(pvIndex);
    lvInfo.Volume = Volume.GetValue(pvIndex);
    lvInfo.BusyAction = BusyAction.GetValue(pvIndex);
    lvInfo.Pitch = Pitch.GetValue(pvIndex);
    lvInfo.SpeechText = SpeechText.GetValue(pvIndex);
    lvInfo.UseSpeech = UseSpeech.GetValue(pvIndex);
    lvInfo.SavedString = SavedString.GetValue(pvIndex);
    lvInfo.Speed = Speed.GetValue(pvIndex);
    return lvInfo;
}

// All eight arrays are cleared together, since an index stands for one request across all of them.
void TResizeSpeechInfo::Clear() {
    FileName.Clear();
    Volume.Clear();
    BusyAction.Clear();
    Pitch.Clear();
    SpeechText.Clear();
    UseSpeech.Clear();
    SavedString.Clear();
    Speed.Clear();
}

void TResizeSpeechInfo::CopyTo(TResizeSpeechInfo& pvDestn) const {
    FileName.CopyTo(pvDestn.FileName);
    Volume.CopyTo(pvDestn.Volume);
    BusyAction.CopyTo(pvDestn.BusyAction);
    Pitch.CopyTo(pvDestn.Pitch);
    SpeechText.CopyTo(pvDestn.SpeechText);
    UseSpeech.CopyTo(pvDestn.UseSpeech);
    SavedString.CopyTo(pvDestn.SavedString);
    Speed.CopyTo(pvDestn.Speed);
}

// Goes through a temporary record, so SavedString travels along with the other fields.
void TResizeSpeechInfo::CopyTo(int pvPosFrom, int pvPosTo, TResizeSpeechInfo& pvDestn) const {
    GetValue(pvPosFrom).CopyToResize(pvPosTo, pvDestn);
}

// Replaces the list's contents, numbering requests from 1 until the end mark. If the file ends
// early, the requests stored so far remain while EgxLoadAbort passes to the caller.
void TResizeSpeechInfo::LoadFromDisk(TgxTextFile& pvFile) {
    Clear();
    for (int i = 1;; ++i) {
        TSpeechInfo lvInfo;
        const QString lvLine = ReadFieldLine(pvFile);
        if (lvLine == END_OF_DATA) {
            return;
        }
        lvInfo.FileName = TextFromLine(lvLine);
        lvInfo.LoadFieldsAfterFileName(pvFile);
        lvInfo.CopyToResize(i, *this);
    }
}

void TResizeSpeechInfo::SaveToDisk(TextLineWriter& pvFile) const {
    if (!FInstanceName.isEmpty()) {
        // Written as a comment line, which ReadLnWithComments skips on loading.
        pvFile.WriteLine(COMMENT + FInstanceName);
    }
    // Every request counts, even one whose file name is empty.
    for (int i = 1; i <= Count(); ++i) {
        GetValue(i).SaveToDisk(pvFile);
    }
    pvFile.WriteLine(END_OF_DATA);
}
