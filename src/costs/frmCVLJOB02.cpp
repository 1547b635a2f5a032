/*
 * Builds three groups of four boxes in one loop and binds each box to a column named from a stem
 * and the group's letter, so the same code serves all three. LoadJob fills the boxes and remembers
 * each size, and CheckSizeChange compares the typed sizes with that memory to show or hide the
 * warning. The default buttons move name, type and size between the boxes and a separate defaults
 * row, leaving the job's row alone. ValidateJob stops at the first group that breaks a rule.
 */
#include "costs/frmCVLJOB02.h"

#include "core/qvformat.h"
#include "core/typednumber.h"
#include "kinds/looks.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/ui/seams.h"

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

namespace {

constexpr int kFrameColour = rt::kinds::kGrey;

// Composes both control and column names: stem "CLCNAME", letter B and tail "1" give "CLCNAMEB1".
QString field(const char* stem, QChar letter, const char* tail = "")
{
    return QString::fromLatin1(stem) + letter + QString::fromLatin1(tail);
}

}   // namespace

frmCVLJOB02::frmCVLJOB02()
    : JobWindow(QStringLiteral("frmCVLJOB02"), QStringLiteral("Job Number Cost Code Settings"), 9120, 5400)
{
    // The default buttons are gathered apart from the boxes so that they come after Update and
    // Cancel in the tab order.
    QList<QWidget*> order;
    QList<QWidget*> buttons;
    for (int i = 0; i < 3; ++i) {
        const QChar g = QChar(u'A' + i);
        Frame* frame = addFrame(field("frmGroup", g), {120, 840 + 1260 * i, 8880, 1140},
                                QStringLiteral("Group %1 Cost Code Settings").arg(g));
        setBackColor(frame, kFrameColour);
        addLabel(field("lblCCNAME", g), {120, 300, 1500, 255}, QStringLiteral("Cost Code Name:"), frame);
        addLabel(field("lblCCTYPE", g), {3900, 300, 600, 255}, QStringLiteral("Type:"), frame);
        addLabel(field("lblCCSIZE", g), {4980, 300, 600, 255}, QStringLiteral("Size:"), frame);
        addLabel(field("lblCLCNAME", g, "1"), {120, 700, 1500, 255}, QStringLiteral("Client Code Name:"), frame);
        Group& grp = groups_[size_t(i)];
        grp.letter = g;
        grp.name = addTextBox(field("txtCCNAME", g), {1680, 270, 2100, 285}, 15, frame);
        grp.type = addTextBox(field("txtCCTYPE", g), {4500, 270, 360, 285}, 1, frame);
        grp.size = addTextBox(field("txtCCSIZE", g), {5580, 270, 420, 285}, 2, frame);
        grp.client = addTextBox(field("txtCLCNAME", g, "1"), {1680, 670, 2100, 285}, 15, frame);
        CommandButton* load = addButton(field("cmdLoadDefa", g), {6300, 240, 2400, 330},
                                        QStringLiteral("Load Defaults"), frame);
        load->setToolTip(QStringLiteral("Fill Name, Type and Size form Default Settings"));
        CommandButton* set = addButton(field("cmdSetDefa", g), {6300, 640, 2400, 330}, QStringLiteral("Set Defaults"),
                                       frame);
        set->setToolTip(QStringLiteral("Save Name, Type and Size As Default Settings"));
        order << grp.name << grp.type << grp.size << grp.client;
        // The boxes are filled by LoadJob; each writes its field when the user changed it.
        const QString group = QStringLiteral("Group %1 ").arg(g);
        fields().bind(RecordBinding::box(grp.name), field("CCNAME", g), RecordBinding::label(group + "Cost Code Name"),
                      {});
        // The type is written in upper case and ValidateJob tests it in upper case too, so a typed
        // "c" passes and is stored as "C".
        fields().bind(RecordBinding::box(grp.type), field("CCTYPE", g), RecordBinding::label(group + "Type"), {},
                      [](const QString& t) { return Value(t.toUpper()); });
        // Uses the same conversion as the warning and the range check, so the number tested is the
        // number written.
        fields().bind(RecordBinding::box(grp.size), field("CCSIZE", g), RecordBinding::label(group + "Size"), {},
                      [](const QString& t) { return Value::integer(jobWholeNumber(t)); });
        fields().bind(RecordBinding::box(grp.client), field("CLCNAME", g, "1"),
                      RecordBinding::label(group + "Client Code Name"), {});
        buttons << load << set;
        for (TextBox* t : {grp.name, grp.type, grp.size, grp.client}) {
            onGotFocus(t, [t] { qvSelectAll(t); });
            onKeyPress(t, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
        }
        // Checked on leaving the box rather than at each key: going from 8 to 12 would otherwise
        // warn at the passing "1".
        onLostFocus(grp.size, [this] { CheckSizeChange(); });
        // The index is captured by value, so each button keeps its own group after the loop ends.
        // L fills the boxes from the defaults, S saves the boxes as defaults.
        connect(load, &QPushButton::clicked, this, [this, i] { ApplyGroupDefaults(u'L', groups_[size_t(i)]); });
        connect(set, &QPushButton::clicked, this, [this, i] { ApplyGroupDefaults(u'S', groups_[size_t(i)]); });
    }
    lblWarning = addLabel(QStringLiteral("lblWarning"), {120, 4680, 6900, 480},
                          QStringLiteral("Warning! You have changed the Cost Code Size.  If the size is changed you "
                                         "must run the 'Refresh Cost Codes Utility' after saving your new settings."));
    lblWarning->setWordWrap(true);
    setBackColor(lblWarning, RGB(255, 255, 128));
    lblWarning->setVisible(false);
    order << cmdUpdate << CmdCancel << buttons;
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void frmCVLJOB02::LoadJob(Recordset& job)
{
    // The sizes about to be loaded become the new basis of comparison, so a warning about the
    // former ones no longer applies.
    lblWarning->setVisible(false);
    for (Group& g : groups_) {
        g.remembered = std::int16_t(qvNullCheck(job[field("CCSIZE", g.letter)]).toLong());
        g.size->setText(qvPadInt(g.remembered, 2));
    }
    for (Group& g : groups_) {
        g.name->setText(qvNullCheck(job[field("CCNAME", g.letter)]).toString());
        g.type->setText(qvNullCheck(job[field("CCTYPE", g.letter)]).toString());
        g.client->setText(qvNullCheck(job[field("CLCNAME", g.letter, "1")]).toString());
    }
}

void frmCVLJOB02::FocusFirstField()
{
    groups_[0].name->setFocus();
}

// Starts from hidden and shows the warning when at least one group differs. With 8 remembered,
// typing 10 shows it and typing 8 again hides it. A remembered 0 is exempt, so giving a first size
// to a group without one does not warn.
void frmCVLJOB02::CheckSizeChange()
{
    lblWarning->setVisible(false);
    for (const Group& g : groups_)
        if (g.remembered != 0 && g.remembered != jobWholeNumber(g.size->text())) lblWarning->setVisible(true);
}

// A blank name decides the case without a question: loading goes ahead, since no named group is
// overwritten, and saving is dropped, so that an unnamed group never replaces the defaults. With a
// name in the box both actions ask first.
void frmCVLJOB02::ApplyGroupDefaults(QChar action, Group& g)
{
    bool ask = true;
    int answer = 0;
    if (qvIsBlank(g.name->text())) {
        if (action == u'L')
            ask = false;
        else
            answer = vbCancel;
    }
    if (answer == vbCancel) ask = false;
    if (ask)
        answer = MsgBox(QString(action == u'L' ? QStringLiteral("Load") : QStringLiteral("Set")) +
                            QStringLiteral(" Default Settings for Group ") + g.letter + QStringLiteral(" Cost Codes?"),
                        vbOKCancel | vbQuestion, QStringLiteral("Verify ") + action + QStringLiteral(" Defaults"));
    else if (action == u'L')
        answer = vbOK;
    if (answer != vbOK) return;
    try {
        // Fetched inside the try, so a database error here is reported like one from the reads and
        // writes below. The client code name takes no part in the defaults.
        Recordset& rs = defaultsRow(false);
        if (action == u'S') {
            // No frame: the user's own settings (CVLUSER.mdb), one row's own Update that no other user shares.
            rs.edit();
            rs[field("CCNAME", g.letter)].setValue(g.name->text());
            rs[field("CCTYPE", g.letter)].setValue(g.type->text().toUpper());
            rs[field("CCSIZE", g.letter)].setValue(Value::integer(jobWholeNumber(g.size->text())));
            rs.update();
        } else {
            g.name->setText(qvNullCheck(rs[field("CCNAME", g.letter)]).toString());
            g.type->setText(qvNullCheck(rs[field("CCTYPE", g.letter)]).toString());
            g.remembered = std::int16_t(qvNullCheck(rs[field("CCSIZE", g.letter)]).toLong());
            g.size->setText(qvPadInt(g.remembered, 2));
        }
    } catch (const rt::db::Error& e) {
        qvShowError(name() + QStringLiteral(": ApplyGroupDefaults()"), QString::number(e.number), e.description);
    }
    g.name->setFocus();
}

// A group with a blank name counts as unused, and its type and size go unchecked. For the others
// the type is tested first, then whether the size is a number, then its range; the user sees one
// message at a time.
bool frmCVLJOB02::ValidateJob()
{
    for (const Group& g : groups_) {
        if (qvIsBlank(g.name->text())) continue;
        const QString type = g.type->text().trimmed().toUpper();
        // Converted before the text is known to be a number; the value matters only in the range
        // test, which is reached once typedInteger has accepted the text.
        const int size = jobWholeNumber(g.size->text());
        QString message;
        TextBox* box = nullptr;
        if (type != QLatin1String("C") && type != QLatin1String("N")) {
            message = QStringLiteral("The Type of Group %1 Cost Codes must be C or N.").arg(g.letter);
            box = g.type;
        } else if (!typedInteger(g.size->text())) {
            message = invalidNumberMessage(g.size->text());
            box = g.size;
        } else if (size < 1 || size > 15) {
            message = QStringLiteral("The Size of Group %1 Cost Codes must be 1 to 15.").arg(g.letter);
            box = g.size;
        }
        // The box doubles as the error flag: it is set together with the message and stays null
        // when the group passes.
        if (!box) continue;
        MsgBox(message, vbCritical, QStringLiteral("Cannot Update"));
        box->setFocus();
        return false;
    }
    return true;
}
