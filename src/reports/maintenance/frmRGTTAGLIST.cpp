/*
 * Runs an add, edit and delete window for a list of employee tags on top of ListWindow: the
 * constructor registers the controls, columns, commands and checks, and the overrides supply cell
 * text, the edit row and the write. Form_Load opens the employee table first, then the list
 * itself. An entry goes through CheckTAGNO, which leaves the accepted tag and name in tag_ and
 * name_, and writeRow stores those two rather than the text on screen. The check and the search by
 * name share one employee recordset, so each moves its position.
 */
#include "reports/maintenance/frmRGTTAGLIST.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/db/paths.h"
#include "platform/ui/seams.h"
#include "search/finders.h"
#include "search/lookups.h"

#include <cmath>

using namespace rt::ui;
using rt::db::Value;

namespace {
constexpr int kRows = 8;
constexpr int kRowTop = 600;
// Positions build on each other: with 8 rows of 270 from 600, the entry row parks at 2820 and the
// buttons sit at 3240, so a change of kRows moves everything below the list.
constexpr int kParkTop = kRowTop + 270 * kRows + 60;
constexpr int kButtonTop = kParkTop + 420;

std::function<Tw(int)> rowPlaces(int left, int width)
{
    // Rows are 285 high but only 270 apart, so neighbouring borders overlap by 15 and read as one
    // rule.
    return [=](int r) { return Tw{left, kRowTop + 270 * r, width, 285}; };
}
}   // namespace

frmRGTTAGLIST::frmRGTTAGLIST() : ListWindow(QStringLiteral("frmRGTTAGLIST"))
{
    setCaption(QStringLiteral("Employee Selection "));
    setClientSize(6300, kButtonTop + 600);
    auto* h1 = addLabel(QStringLiteral("lblHTAGNO"), {195, kRowTop - 255, 1080, 255}, QStringLiteral("Tag Number"));
    auto* h2 = addLabel(QStringLiteral("lblHRNAME"), {1260, kRowTop - 255, 4200, 255}, QStringLiteral(" Employee Name"));
    for (Label* h : {h1, h2}) h->setBorderStyle(1);
    lblTAGNO = addArray<Label>(QStringLiteral("lblTAGNO"), kRows, rowPlaces(195, 1080));
    lblRNAME = addArray<Label>(QStringLiteral("lblRNAME"), kRows, rowPlaces(1260, 4200));
    for (const auto* column : {&lblTAGNO, &lblRNAME})
        for (Label* l : *column) l->setBorderStyle(1);
    txtTAGNO = addTextBox(QStringLiteral("txtTAGNO"), {195, kParkTop, 1080, 285}, 5);
    txtTAGNO->setToolTip(QStringLiteral("Enter \"?\" or \"/\" for Search Window"));
    lblTRNAME = addLabel(QStringLiteral("lblTRNAME"), {1260, kParkTop, 4200, 285});
    lblTRNAME->setBorderStyle(1);
    addNavigationStrip(
        5550, {kRowTop - 255, kRowTop + 30, kRowTop + 315, kRowTop + 600, kRowTop + 1335, kRowTop + 1620, kRowTop + 1905},
        240, 285, 700);
    auto button = [this](const char* name, int index, const char* caption) {
        return addButton(QString::fromLatin1(name), {195 + 900 * index, kButtonTop, 855, 375},
                         QString::fromLatin1(caption));
    };
    cmdAdd = button("cmdAdd", 0, "&Add");
    cmdEdit = button("cmdEdit", 1, "&Edit");
    cmdDelete = button("cmdDelete", 2, "&Delete");
    cmdUpdate = button("cmdUpdate", 4, "&Update");
    cmdExit = button("cmdExit", 5, "E&xit");
    // Columns count from 1 in the order they are added; CellText and the field check rely on the
    // tag being column 1. The name column has no entry box because the name follows from the tag.
    addColumn(lblTAGNO, QStringLiteral("TAGNO"), txtTAGNO);
    addColumn(lblRNAME, QStringLiteral("RNAME"));
    setMarkers(QStringLiteral("End of List."), QStringLiteral("List is Empty."), 2);
    setCommands(cmdAdd, cmdEdit, cmdDelete, nullptr, cmdUpdate, cmdExit);
    addEditRowControl(lblTRNAME);
    setReloadOnActivate(true);
    setFieldChecks([this](int column) { return column != 1 || CheckTAGNO(); });
    onKeyPress(txtTAGNO, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    onGotFocus(txtTAGNO, [this] { qvSelectAll(txtTAGNO); });
    // textChanged also fires when the program itself sets the text, so searchAllowed_ goes into
    // the test and stays false until Form_Load has succeeded.
    connect(txtTAGNO, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (qvIsSearchRequest(text, searchAllowed_)) FindEmployeeByName();
    });
}

void frmRGTTAGLIST::Form_Load()
{
    try {
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        dbMAIN = wksMAIN.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("MAIN.MDB")));
        rsEMPLOYEE = dbMAIN.openRecordset(QStringLiteral("EMPLOYEE"));
        // Set only after the workspace, database and table have all opened; Form_Unload closes
        // them only when it is true.
        bolLoaded = true;
    } catch (const rt::db::Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
        return;
    }
    if (!LoadListWindow(QStringLiteral("wksCVLRGT"), rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.MDB")),
                        QStringLiteral("TSTAGLIST"), QStringLiteral("TSTAGLIST"), cmdExit))
        return;
    searchAllowed_ = true;
}

void frmRGTTAGLIST::Form_Unload(int& cancel)
{
    (void)cancel;
    // The list and the employee recordset are let go before the database and workspace they came
    // from.
    closeList();
    rsEMPLOYEE = rt::db::Recordset();
    if (bolLoaded) {
        dbMAIN.close();
        wksMAIN.close();
    }
    bolLoaded = false;
}

QString frmRGTTAGLIST::CellText(int column, rt::db::Recordset& rs)
{
    if (column == 1) return qvPadInt(qvNullCheck(rs[QStringLiteral("TAGNO")]).toInteger(), 5);
    return ListWindow::CellText(column, rs);
}

void frmRGTTAGLIST::showNewRow()
{
    txtTAGNO->setText(QString(5, QLatin1Char(' ')));
    lblTRNAME->setCaption(QString(30, QLatin1Char(' ')));
}

void frmRGTTAGLIST::showRow(rt::db::Recordset& rs)
{
    txtTAGNO->setText(qvPadInt(qvNullCheck(rs[QStringLiteral("TAGNO")]).toInteger(), 5));
    lblTRNAME->setCaption(qvNullCheck(rs[QStringLiteral("RNAME")]).toString());
}

void frmRGTTAGLIST::writeRow(rt::db::Recordset& rs, bool)
{
    // Relies on CheckTAGNO having accepted the entry, since that is where both values are set.
    rs[QStringLiteral("TAGNO")].setValue(Value::integer(tag_));
    rs[QStringLiteral("RNAME")].setValue(name_);
}

QString frmRGTTAGLIST::deleteQuestion(rt::db::Recordset&) { return QStringLiteral("OK to Delete  Item?"); }

bool frmRGTTAGLIST::CheckTAGNO()
{
    const QString entry = txtTAGNO->text().trimmed();
    const double value = qvVal(entry);
    QString message;
    QString label = QString(30, QLatin1Char(' '));
    if (entry.isEmpty()) {
        message = QStringLiteral("Blank Tag Number Detected.");
    } else if (value == 0) {
        message = QStringLiteral("Zero Value Tag Number Detected. Tag Must be a Number.");
    } else if (value >= 30000) {
        message = QStringLiteral("Value of Tag Number is to large. Must be < 30000");
    } else {
        // Halves round to the even number by default, so 12.5 becomes 12 and 13.5 becomes 14. The
        // largest result is 30000, which still fits 16 bits.
        const double whole = std::nearbyint(value);
        // A number no tag can hold names no employee.
        const bool holdable = whole >= -32768;
        // holdable is tested first so that a value below -32768 never reaches the 16-bit cast.
        if (holdable &&
            qvIsNotBlank(qvSeek(rsEMPLOYEE, QStringLiteral("EMPTAGNO"),
                                {{Value::integer(std::int16_t(whole)), rsEMPLOYEE[QStringLiteral("TAGNO")]}}))) {
            tag_ = std::int16_t(whole);
            name_ = cvlFindEMPRNAME(rsEMPLOYEE, tag_);
            lblTRNAME->setCaption(name_);
            return true;
        }
        message = QStringLiteral("Cannot Find Tag Number.");
        label = qvRepeatStr(QStringLiteral("?"), 20);
    }
    MsgBox(message, vbCritical, QStringLiteral("Cannot Update Record"));
    lblTRNAME->setCaption(label);
    txtTAGNO->setFocus();
    return false;
}

void frmRGTTAGLIST::FindEmployeeByName()
{
    // Clears the typed search character before the search opens; if nothing is chosen, the entry
    // stays blank.
    txtTAGNO->setText(QString(5, QLatin1Char(' ')));
    const QString found = cvlEMPSearch(strDATAPATH);
    if (qvIsBlank(found) || !qvGoToBookmark(rsEMPLOYEE, found)) return;
    const std::int16_t tag = qvNullCheck(rsEMPLOYEE[QStringLiteral("TAGNO")]).toInteger();
    // Only fills the entry row. tag_ and name_ are still set by CheckTAGNO.
    txtTAGNO->setText(qvPadInt(tag, 5));
    lblTRNAME->setCaption(cvlFindEMPRNAME(rsEMPLOYEE, tag));
}
