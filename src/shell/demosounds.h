#pragma once
// The sound files the job-site settings window offers as the error alert sound, made for the demo
// program folder: short tones of the program's own, written as 16-bit mono PCM wave files into
// the "CVLMedia" folder of `programFolder` ("ding.wav", "Error.wav", "Iyiyi.wav", "UhOh.wav",
// "Umakimistaki.wav"). A file already there is kept as it is.
//
// Failures (the folder or a file cannot be written) reach the caller as rt::db::Error.

#include <QByteArray>
#include <QList>
#include <QString>

namespace rt::shell {

// One tone of a sound: a frequency in hertz (0 is a pause) held for `ms` milliseconds.
struct Tone {
    double hz;
    int ms;
};

// A complete wave file playing the tones one after another at 22,050 samples a second; each tone
// fades in and out so it starts and ends without a click.
QByteArray waveFile(const QList<Tone>& tones);

void writeDemoSounds(const QString& programFolder);

}   // namespace rt::shell
