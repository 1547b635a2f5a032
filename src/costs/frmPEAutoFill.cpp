#include "frmPEAutoFill.h"

#include "core/qvdate.h"
#include "core/typednumber.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/utilitywrite.h"
#include "platform/ui/seams.h"

#include <QList>

#include <cmath>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Value;

namespace {

constexpr int kMaxTag = 32767;

QString display(const QDate& day)
{
    return qvFormatDate(day.toString(QStringLiteral("MM/dd/yyyy")));
}

// A whole number of a box, held to a million either way; nothing for what is no number.
std::optional<int> wholeNumber(const QString& text)
{
    const auto typed = typedNumber(text, rt::db::FieldType::Double);
    if (!typed) return std::nullopt;
    const double v = std::nearbyint(*typed);
    if (v > 1e6) return 1000000;
    if (v < -1e6) return -1000000;
    return int(v);
}

struct Period {
    QString first;
    QString last;
};

}   // namespace

frmPEAutoFill::frmPEAutoFill() : Form(QStringLiteral("frmPEAutoFill"))
{
    setCaption(QStringLiteral("Auto Fill Period Ending Dates"));
    setClientSize(7200, 4560);
    auto caption = [this](const QString& name, int top, const QString& text) {
        Label* l = addLabel(name, {240, top, 2520, 285}, text);
        l->setTextAlign(vbRightJustify);
        return l;
    };
    caption(QStringLiteral("lblHAFBDATE"), 270, QStringLiteral("Pay Period Starting Date:"));
    caption(QStringLiteral("lblHAFDURATION"), 660, QStringLiteral("Duration in Days:"));
    caption(QStringLiteral("lblHAFCOUNT"), 1050, QStringLiteral("Number of Pay Periods:"));
    caption(QStringLiteral("lblHStartDay"), 1440, QStringLiteral("Starting Day:"));
    txtAFBDATE = addTextBox(QStringLiteral("txtAFBDATE"), {2880, 240, 1350, 315}, 10);
    txtAFDURATION = addTextBox(QStringLiteral("txtAFDURATION"), {2880, 630, 500, 315}, 2);
    txtAFCOUNT = addTextBox(QStringLiteral("txtAFCOUNT"), {2880, 1020, 600, 315}, 3);
    lblStartDay = addLabel(QStringLiteral("lblStartDay"), {2880, 1410, 4080, 315});
    lblCapNowProCount = caption(QStringLiteral("lblCapNowProCount"), 1830, QStringLiteral("Now Processing Pay Period:"));
    lblNowProCount = addLabel(QStringLiteral("lblNowProCount"), {2880, 1800, 800, 315});
    lblCapNowProDay = caption(QStringLiteral("lblCapNowProDay"), 2220, QStringLiteral("Now Adding PE Date:"));
    lblNowProDay = addLabel(QStringLiteral("lblNowProDay"), {2880, 2190, 4080, 315});
    for (Label* l : {lblStartDay, lblNowProCount, lblNowProDay}) {
        l->setBorderStyle(1);
        setBackColor(l, kWhite);
    }
    // Room to spare below the seven lines: screens with larger fonts must still show the last one.
    lblNote = addLabel(QStringLiteral("lblNote"), {240, 2640, 6720, 1800});
    lblNote->setWordWrap(true);
    cmdStart = addButton(QStringLiteral("cmdStart"), {4560, 240, 1200, 375}, QStringLiteral("&Start"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {5880, 240, 1080, 375}, QStringLiteral("&Cancel"));
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);
    setTabOrder({txtAFBDATE, txtAFDURATION, txtAFCOUNT, cmdStart, cmdCancel});

    for (TextBox* t : {txtAFBDATE, txtAFDURATION, txtAFCOUNT}) {
        onGotFocus(t, [t] { qvSelectAll(t); });
        onKeyPress(t, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    }
    onLostFocus(txtAFBDATE, [this] { txtAFBDATE_LostFocus(); });
    connect(cmdStart, &QPushButton::clicked, this, &frmPEAutoFill::cmdStart_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
}

void frmPEAutoFill::Form_Load()
{
    try {
        txtAFBDATE->setText(QString(10, u' '));
        txtAFDURATION->setText(QString(2, u' '));
        txtAFCOUNT->setText(QString(3, u' '));
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        rt::db::Database db = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.mdb"));
        rsPELIST = db.openRecordset(QStringLiteral("PELIST"));
        rsSYSTAGS = db.openRecordset(QStringLiteral("SYSTAGS"));
        for (Label* l : {lblCapNowProCount, lblNowProCount, lblCapNowProDay, lblNowProDay}) l->setVisible(false);
        txtAFBDATE->setText(strAFBDATE);
        lblNote->setCaption(QStringLiteral("Note: Pay Period Starting Date is the first date \r\n"
                                           "of the pay period date range, usually a Monday.\r\n\r\n"
                                           "The duration is the number of days in each pay period.\r\n\r\n"
                                           "The Number of Pay Periods is how many pay periods will\r\n"
                                           "be added by the Auto Fill Process."));
        bolLoaded = true;
        txtAFBDATE->setFocus();
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdCancel, name(), QString::number(e.number), e.description);
    }
}

void frmPEAutoFill::Form_Unload(int& cancel)
{
    (void)cancel;
    if (!bolLoaded) return;
    rsPELIST.close();
    rsSYSTAGS.close();
    wksMAIN.close();
    bolLoaded = false;
}

void frmPEAutoFill::txtAFBDATE_LostFocus()
{
    const QString day = qvFormatDate(txtAFBDATE->text());
    if (qvIsBlank(day)) return;
    txtAFBDATE->setText(day);
    lblStartDay->setCaption(qvFormatLongDate(day));
}

void frmPEAutoFill::refuse(const QString& text)
{
    bolGoForIt = false;
    MsgBox(text, vbCritical, QStringLiteral("Cannot Start AutoFill"));
    txtAFBDATE->setFocus();
}

void frmPEAutoFill::cmdStart_Click()
{
    if (!bolLoaded) return;
    bolGoForIt = true;
    if (qvIsBlank(txtAFBDATE->text())) return refuse(QStringLiteral("Start Date is Empty."));
    if (qvIsBlank(txtAFDURATION->text())) return refuse(QStringLiteral("Duration is Empty."));
    if (qvIsBlank(txtAFCOUNT->text())) return refuse(QStringLiteral("Number of Pay Periods is Empty."));
    const QDate start = qvDateFromText(qvFormatDate(txtAFBDATE->text()));
    if (!start.isValid()) return refuse(QStringLiteral("Start Date is not a Valid Date."));
    const auto duration = wholeNumber(txtAFDURATION->text());
    if (!duration) return refuse(invalidNumberMessage(txtAFDURATION->text()));
    const int days = *duration;
    if (days < 1) return refuse(QStringLiteral("Duration must be at least 1 Day."));
    const auto periodCount = wholeNumber(txtAFCOUNT->text());
    if (!periodCount) return refuse(invalidNumberMessage(txtAFCOUNT->text()));
    const int count = std::max(0, *periodCount);

    const QString s = display(start);
    const QString l = display(start.addDays(days - 1));
    if (MsgBox(QStringLiteral("Start with Beginning Date: ") + s + QStringLiteral("?\r\n\r\n") +
                   QStringLiteral("First day of Starting Pay Period is: ") + qvFormatLongDate(s) +
                   QStringLiteral("\r\n") + QStringLiteral(" Last day of Starting Pay Period is: ") + qvFormatLongDate(l),
               vbOKCancel | vbQuestion, QStringLiteral("Confirm Auto Fill")) != vbOK)
        return;

    QList<Period> periods;
    for (int k = 0; k < count; ++k) {
        const QDate first = start.addDays(qint64(k) * days);
        periods.append({display(first), display(first.addDays(days - 1))});
    }
    Period shown{s, l};
    if (!periods.isEmpty()) shown = periods.last();

    int tag = 1;
    // Everything is judged before the first row is written, inside the run's transaction: another
    // user may have added a period (its tag, its date) since the question. The text of the
    // refusal, empty when the run may go on.
    auto judged = [&]() -> QString {
        rsPELIST.setIndex(QStringLiteral("PETAG"));
        if (rsPELIST.recordCount() > 0) {
            rsPELIST.moveLast();
            tag = qvNullCheck(rsPELIST[QStringLiteral("PETAG")]).toInteger() + 1;
        }
        // The counter keeps the tag after the last one given, and it too must fit.
        if (tag + count > kMaxTag) return QStringLiteral("Not Enough Period Ending Tags Are Left: Tags End at 32767.");
        rsPELIST.setIndex(QStringLiteral("PELIST"));
        for (const Period& p : periods) {
            rsPELIST.seek(QStringLiteral("="), {Value(qvMakeDateKey(p.last))});
            if (!rsPELIST.noMatch()) return QStringLiteral("Period Ending Date Already Exists: ") + p.last;
        }
        return QString();
    };
    // A tag that does not read is no tag to count on: nothing is added, and the box says which.
    const rt::core::UtilityWords words{QStringLiteral("Cannot Start AutoFill"),
                                       QStringLiteral("No Period Endings were Added.")};
    const rt::core::WriteOutcome done = rt::core::runUtilityWrite(wksMAIN, words, [&] {
        if (const QString refused = judged(); !refused.isEmpty())
            throw rt::core::Refused{{refused, vbCritical, QStringLiteral("Cannot Start AutoFill"), txtAFBDATE}};
        for (Label* lb : {lblCapNowProCount, lblNowProCount, lblCapNowProDay, lblNowProDay}) lb->setVisible(true);
        int k = 0;
        for (const Period& p : periods) {
            const QString text = qvFormatLongDate(p.last);
            lblNowProCount->setCaption(QString::number(++k));
            lblNowProDay->setCaption(text);
            lblNowProDay->repaint();
            rsPELIST.addNew();
            rsPELIST[QStringLiteral("PETAG")].setValue(Value(std::int16_t(tag)));
            rsPELIST[QStringLiteral("FBDATE")].setValue(p.first);
            rsPELIST[QStringLiteral("FEDATE")].setValue(p.last);
            rsPELIST[QStringLiteral("LDATE")].setValue(qvMakeDateKey(p.last));
            rsPELIST[QStringLiteral("TDATE")].setValue(text);
            rsPELIST.update();
            ++tag;
        }
        if (rsSYSTAGS.recordCount() == 0) {
            rsSYSTAGS.addNew();
        } else {
            rsSYSTAGS.moveFirst();
            rsSYSTAGS.edit();
        }
        rsSYSTAGS[QStringLiteral("PETAG")].setValue(Value(std::int16_t(tag)));
        rsSYSTAGS.update();
        return true;
    });
    if (done != rt::core::WriteOutcome::Done) {
        bolGoForIt = false;
        return;
    }
    MsgBox(QStringLiteral("First day of Ending Pay Period is: ") + qvFormatLongDate(shown.first) + QStringLiteral("\r\n") +
               QStringLiteral(" Last day of Ending Pay Period is: ") + qvFormatLongDate(shown.last),
           vbInformation, QStringLiteral("Finished with Auto Fill"));
    unload();
}
