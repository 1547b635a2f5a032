#pragma once
// The rental line being edited in the agreement's lines window: the texts of its checked boxes, the
// checks run as the cursor leaves each box, and the fee state they build (equipment, rates, dates,
// counts, amount, fee type and rate, and whether a fee computation is still owed).
//
// Contract:
// - The window hands the boxes' texts in (setText) before a check runs; a check that rewrites a
//   box (trimmed equipment number, normalised date, upper-cased fuel letter) says so through
//   textChanged. The labels of the editing row (description, days, weeks, months, amount) are
//   labels(); labelsChanged tells when they change.
// - A failing check files its message under its field number (fieldFailed) and a passing one
//   removes that number's message (fieldPassed); the messages standing are errors(). The window
//   shows them in its error box; while any stands it refuses Update.
// - The fee is pending from the start of every edit, and again whenever a start date, an
//   equipment or a rental type is accepted, until CalcRentalFee completes. Update runs
//   CalcRentalFee while the fee is pending and writes the fee state only when no message stands.
// - A line without a complete pair of dates has no fee: amount, counts and fee rate 0, fee type
//   " ", and the rate tag of the rates that would price it (0 when none).
// - Nothing here yields to the window system. Engine failures reach the caller as rt::db::Error.

#include "rental/rentalfee.h"

#include "platform/db/engine.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <cstdint>

namespace rt::rental {

// The field numbers of a rental line's boxes, which are also the numbers of their messages.
enum LineField : int {
    kFieldEquipment = 1,
    kFieldRentalType = 2,
    kFieldStart = 3,
    kFieldStop = 4,
    kFieldMileageIn = 5,
    kFieldMileageOut = 6,
    kFieldHoursIn = 7,
    kFieldHoursOut = 8,
    kFieldFuel = 9,
};

// What the line's agreement and window fix for every line.
struct LineContext {
    QString dataPath;        // job-site folder (the equipment lookup)
    std::int16_t cono = 0;   // the agreement's company, job and customer
    QString jobNo;
    std::int32_t cusTag = 0;
    std::int16_t feeMethod = 1;   // 1: calendar months; any other: day-count tiers
};

// The fee of the line as Update writes it.
struct FeeState {
    std::int32_t eqTag = 0;
    std::int32_t rateTag = 0;
    RentalRates rates;
    QString startDate = QString(10, QLatin1Char(' '));   // mm/dd/yyyy, or ten blanks
    QString startKey = QString(10, QLatin1Char(' '));    // yyyymmdd, or ten blanks
    QString stopDate = QString(10, QLatin1Char(' '));
    QString stopKey = QString(10, QLatin1Char(' '));
    std::int16_t months = 0;
    std::int16_t weeks = 0;
    std::int16_t days = 0;
    double amount = 0;
    QString feeType = QStringLiteral(" ");
    float feeRate = 0;
    bool pending = false;
};

// The labels of the editing row. Under fee method 2 the weeks label shows the fee type and the
// months label the fee rate.
struct LineLabels {
    QString name = QStringLiteral(" ");
    QString days = QStringLiteral(" ");
    QString weeks = QStringLiteral(" ");
    QString months = QStringLiteral(" ");
    QString amount = QStringLiteral(" ");
};

// A stored line as Edit reads it into the editor.
struct StoredLine {
    std::int32_t eqTag = 0;
    std::int16_t months = 0;
    std::int16_t weeks = 0;
    std::int16_t days = 0;
    double amount = 0;
    QString feeType;   // shown only: the fee is computed again before the line is written
    float feeRate = 0;
};

class RentalLine : public QObject {
    Q_OBJECT
public:
    // `cvlrgt`: the job site's module database, open in the window's workspace; the line keeps its
    // own recordsets of EQUIPMENT and the two rate tables while it lives.
    RentalLine(const rt::db::Database& cvlrgt, LineContext context, QObject* parent = nullptr);

    const LineContext& context() const { return context_; }
    const FeeState& fee() const { return fee_; }
    const LineLabels& labels() const { return labels_; }

    // The text of a checked box (equipment, rental type, start, stop, fuel); empty for others.
    QString text(int field) const { return texts_.value(field); }
    // The box's text as typed; runs no check.
    void setText(int field, const QString& text) { texts_.insert(field, text); }

    // ---- starting an edit: both make the fee pending and clear every message
    // A new line: amount and equipment 0, the labels blank.
    void beginAdd();
    // A stored line: its equipment, counts and amount; the equipment box shows its number and the
    // labels show the line as its page row does. False when its equipment is gone: the equipment
    // box is then 12 blanks and the labels blank (the window presets the other boxes).
    bool beginEdit(const StoredLine& line);

    // ---- the checks (each answers whether its field passed)
    // The equipment lookup; on a choice the equipment box and its description take the chosen
    // equipment. It checks nothing: leaving the box does.
    void ShowEquipmentName();
    bool CheckEQNO();
    bool CheckRATYPE();
    bool CheckFSTART();
    bool CalcRentalFee();
    bool CheckFUELFULL();
    // The check of the box being left (true for boxes without one).
    bool checkField(int field);

    // Inside the line's save, where another user may have deleted or changed them since the fee
    // was computed: whether the rates that priced it still price it, as the rows stand. Gone: no
    // rates price the line (the fee's own refusal); Changed: another record does, or the same one
    // with other rates.
    enum class RatesNow { Stand,
                          Gone,
                          Changed };
    RatesNow ratesNow();

    // ---- messages standing
    const QMap<int, QString>& errors() const { return errors_; }
    bool hasErrors() const { return !errors_.isEmpty(); }
    void clearErrors() { errors_.clear(); }

signals:
    void fieldFailed(int field, const QString& message);
    void fieldPassed(int field);
    void textChanged(int field, const QString& text);
    void labelsChanged();

private:
    bool fail(int field, const QString& message);
    bool pass(int field);
    void rewrite(int field, const QString& text);
    void setLabels(const LineLabels& labels);
    // Counts 0 and the four count labels blank.
    void clearCounts();
    // A blank start or stop date: the line has no dates and no fee; `field` passes.
    bool noDates(int field);
    bool CheckReading(int field);
    // The fee of a line without both dates.
    void noFee();
    LineLabels countLabels() const;

    LineContext context_;
    rt::db::Recordset equipment_;
    RateLookup rates_;
    FeeState fee_;
    LineLabels labels_;
    QMap<int, QString> texts_;
    QMap<int, QString> errors_;
};

}   // namespace rt::rental
