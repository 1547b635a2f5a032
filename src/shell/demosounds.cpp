/*
 * Turns a small table of tones into wave files on disk. writeDemoSounds walks the table, passes
 * over names that already exist in the media folder and hands the tones of the others to waveFile,
 * which computes the samples before the header because the header states their size. All numbers
 * go out through put16 and put32, which fix the little-endian order the format requires on any
 * machine.
 */
#include "demosounds.h"

#include "platform/db/error.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt::shell {

namespace {

constexpr int kRate = 22050;
constexpr int kFadeSamples = kRate / 200;   // 5 ms
constexpr double kLevel = 0.45 * 32767;

void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

struct DemoSound {
    const char* file;
    QList<Tone> tones;
};

// Told apart by ear: a bell, a low two-note buzz, three rising chirps, the falling "uh-oh" and a
// five-note run.
const QList<DemoSound>& demoSounds()
{
    static const QList<DemoSound> sounds{
        {"ding.wav", {{1320, 260}}},
        {"Error.wav", {{220, 140}, {0, 40}, {196, 220}}},
        {"Iyiyi.wav", {{660, 90}, {0, 30}, {740, 90}, {0, 30}, {880, 140}}},
        {"UhOh.wav", {{587, 170}, {0, 60}, {440, 240}}},
        {"Umakimistaki.wav", {{523, 80}, {659, 80}, {784, 80}, {659, 80}, {1047, 160}}},
    };
    return sounds;
}

}   // namespace

QByteArray waveFile(const QList<Tone>& tones)
{
    QByteArray samples;
    for (const Tone& t : tones) {
        // A negative length counts as zero and adds no samples; 260 ms gives 260 * 22050 / 1000 =
        // 5733 samples.
        const int n = std::max(0, t.ms) * kRate / 1000;
        for (int i = 0; i < n; ++i) {
            // The lowest of three values wins: in a long tone sample 55 gets 55 / 110 = 0.5, the
            // middle gets 1.0, and the first and last samples are exactly 0.
            const double fade = std::min({1.0, double(i) / kFadeSamples, double(n - 1 - i) / kFadeSamples});
            const double v = t.hz > 0 ? std::sin(2 * std::numbers::pi * t.hz * i / kRate) * kLevel * fade : 0.0;
            put16(samples, quint16(qint16(std::lround(v))));
        }
    }
    QByteArray out;
    out.append("RIFF", 4);
    // The size counts what follows this field, so it is 8 bytes less than the whole file.
    put32(out, quint32(36 + samples.size()));
    out.append("WAVEfmt ", 8);
    put32(out, 16);   // size of the format chunk
    put16(out, 1);    // PCM
    put16(out, 1);    // mono
    put32(out, kRate);
    put32(out, kRate * 2);   // bytes a second
    put16(out, 2);           // bytes a sample frame
    put16(out, 16);          // bits a sample
    out.append("data", 4);
    put32(out, quint32(samples.size()));
    out.append(samples);
    return out;
}

void writeDemoSounds(const QString& programFolder)
{
    const QString media = QDir(programFolder).filePath(QStringLiteral("CVLMedia"));
    if (!QDir().mkpath(media))
        throw rt::db::Error(rt::db::errc::InvalidPath, QStringLiteral("Cannot create the folder ") + media);
    for (const DemoSound& s : demoSounds()) {
        const QString path = QDir(media).filePath(QString::fromLatin1(s.file));
        if (QFileInfo::exists(path)) continue;
        // QSaveFile puts the file in place only on commit, so a failed write leaves no partial
        // file that the existence check would keep on the next run.
        QSaveFile file(path);
        const QByteArray wave = waveFile(s.tones);
        if (!file.open(QIODevice::WriteOnly) || file.write(wave) != wave.size() || !file.commit())
            throw rt::db::Error(75, QStringLiteral("Cannot write the sound file ") + path);
    }
}

}   // namespace rt::shell
