/*
 * Keeps, checks and replaces the period lock word through one text field of the settings table.
 * Settings opens the table for one read or one write and closes it again, and stretch turns a word
 * and a salt into the digest. Setting a word draws a new salt and stores scheme, rounds, salt and
 * digest joined by "$". Checking splits that text, stretches the typed word with the stored salt
 * and rounds, and compares the two digests. Both sides upper-case the word before stretching, so
 * they must stay alike.
 */
#include "pelock.h"

#include "core/qvfunctions.h"
#include "platform/db/engine.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace rt::costs {

namespace {

const QString kField = QStringLiteral("PELOCKWORD");
const QString kScheme = QStringLiteral("pbkdf2-sha256");
// Used only when a word is stored. A check takes the rounds from the stored text, so changing this
// number leaves words already set valid.
constexpr int kRounds = 50000;

// One block of PBKDF2 with HMAC-SHA-256: a digest of 32 bytes.
QByteArray stretch(const QByteArray& word, const QByteArray& salt, int rounds)
{
    // The word is the HMAC key and reset() keeps it, so the loop feeds in only the previous
    // digest.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, word);
    // The four bytes are the block number 1, high byte first, as PBKDF2 appends it to the salt.
    // One block is enough, as the digest wanted is no longer than one HMAC result.
    mac.addData(salt + QByteArray("\x00\x00\x00\x01", 4));
    QByteArray u = mac.result();
    QByteArray out = u;
    // The first digest counts as round one: 50000 rounds make 49999 passes here, and 1 round
    // returns the first digest as it is.
    for (int i = 1; i < rounds; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int k = 0; k < out.size(); ++k) out[k] = char(out[k] ^ u[k]);
    }
    return out;
}

class Settings {
public:
    explicit Settings(const QString& folder)
    {
        ws_ = rt::db::Workspace::create(QStringLiteral("wksCVLSYS"));
        rs_ = ws_.openDatabase(folder + QStringLiteral("\\CVLSYS.mdb")).openRecordset(QStringLiteral("SYSSETTINGS"));
    }
    ~Settings()
    {
        // A destructor must not throw, least of all while an rt::db::Error is already on its way
        // to the caller, so a failing close is swallowed.
        try {
            ws_.close();
        } catch (...) {
        }
    }
    QString stored()
    {
        if (rs_.recordCount() == 0) return QString();
        rs_.moveFirst();
        return qvNullCheck(rs_[kField]).toString().trimmed();
    }
    void store(const QString& text)
    {
        // The table is used as a single row: the first store adds it, later ones edit it.
        if (rs_.recordCount() == 0) {
            rs_.addNew();
        } else {
            rs_.moveFirst();
            rs_.edit();
        }
        rs_[kField].setValue(text);
        rs_.update();
    }

private:
    rt::db::Workspace ws_;
    rt::db::Recordset rs_;
};

}   // namespace

bool periodLockWordSet(const QString& strDATAPATH)
{
    return Settings(strDATAPATH).stored().startsWith(kScheme + u'$');
}

bool periodLockWordMatches(const QString& strDATAPATH, const QString& typed)
{
    // The temporary Settings ends with this statement, so the database is closed before the slow
    // stretching starts. Base 64 has no "$", so a well-formed text gives exactly four parts.
    const QStringList parts = Settings(strDATAPATH).stored().split(u'$');
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    const int rounds = parts[1].toInt();
    // toInt() gives 0 for text that is no number, so a damaged rounds part ends here as no match.
    if (rounds < 1) return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray want = QByteArray::fromBase64(parts[3].toLatin1());
    const QByteArray got = stretch(typed.toUpper().toUtf8(), salt, rounds);
    if (got.size() != want.size()) return false;
    // Every byte is compared, so the time taken tells nothing of where the words differ.
    char diff = 0;
    for (int i = 0; i < got.size(); ++i) diff = char(diff | (got[i] ^ want[i]));
    return diff == 0;
}

void setPeriodLockWord(const QString& strDATAPATH, const QString& word)
{
    if (word.isEmpty()) {
        Settings(strDATAPATH).store(QString());
        return;
    }
    QByteArray salt(16, '\0');
    // The salt is filled as four 32-bit numbers, 16 / 4, which covers all 16 bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    const QByteArray digest = stretch(word.toUpper().toUtf8(), salt, kRounds);
    Settings(strDATAPATH)
        .store(QStringList{kScheme, QString::number(kRounds), QString::fromLatin1(salt.toBase64()),
                           QString::fromLatin1(digest.toBase64())}
                   .join(u'$'));
}

}   // namespace rt::costs
