#pragma once

#include "library/gxAutoArrays.h"
#include "library/gxConstants.h"

#include <memory>

class TResizeSpeechInfo;

// One request to the speech engine: speak SpeechText, or play FileName when
// UseSpeech is false.
class TSpeechInfo {
public:
    QString FileName;
    int Volume = -1; // -1 leaves the voice's volume
    QChar BusyAction = SPEECH_BUSY_QUEUE;
    int Pitch = 0;
    QString SpeechText;
    bool UseSpeech = true;
    QString SavedString;
    int Speed = 0;

    // Every field but SavedString.
    void CopyTo(TSpeechInfo& pvDestn) const;
    void CopyTo(std::unique_ptr<TSpeechInfo>& pvDestn) const;
    void CopyToResize(int pvIndex, TResizeSpeechInfo& pvDestn) const;

    void LoadFromDisk(TgxTextFile& pvFile);
    void SaveToDisk(TextLineWriter& pvFile) const;

private:
    friend class TResizeSpeechInfo;
    void LoadFieldsAfterFileName(TgxTextFile& pvFile);
};

// A list of speech requests, one auto array per field.
class TResizeSpeechInfo {
public:
    explicit TResizeSpeechInfo(const QString& pvDefault = QString(),
                               const QString& pvInstanceName = QString())
        : FDefault(pvDefault), FInstanceName(pvInstanceName) {}

    TResizeString FileName{QString()};
    TResizeInteger Volume{-1};
    TResizeChar BusyAction{SPEECH_BUSY_QUEUE};
    TResizeInteger Pitch{0};
    TResizeString SpeechText{QString()};
    TResizeBoolean UseSpeech{true};
    TResizeString SavedString{QString()};
    TResizeInteger Speed{-1};

    // The number of requests held.
    int Count() const { return FileName.GetRealLength(); }
    TSpeechInfo GetValue(int pvIndex) const;

    void Clear();
    void CopyTo(TResizeSpeechInfo& pvDestn) const;
    void CopyTo(int pvPosFrom, int pvPosTo, TResizeSpeechInfo& pvDestn) const;
    void LoadFromDisk(TgxTextFile& pvFile);
    void SaveToDisk(TextLineWriter& pvFile) const;

private:
    QString FDefault;
    QString FInstanceName;
};
