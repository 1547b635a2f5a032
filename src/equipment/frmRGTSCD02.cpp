/*
 * Lists and edits the dated rate sets of one rate row, found by the SCDTAG its opener passes in. A
 * date lives in two forms that must agree: FDATE, the formatted text, and LDATE, the key computed
 * from it and used to find duplicates. The opener's rates seed a new set; writeRow replaces them
 * with the rates just written, so the next new set starts from those. The last saved date is kept
 * in the user's own database, through a second workspace that Form_Load opens and Form_Unload
 * closes.
 */
#include "equipment/frmRGTSCD02.h"

#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/paths.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/geometry.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

constexpr int kSCD02RowTop = 1740;
constexpr int kSCD02ParkTop = 3900;

// In the order of the ten rates. The mark-up, second, has two decimals here, so 12.5 shows as
// "12.50".
const RateWindow::RateFormats kSCD02Formats{
    {QStringLiteral("##,###.00"), QStringLiteral("##,###.00"), QStringLiteral("##,###.00 "),
     QStringLiteral("###,###.00 "), QStringLiteral("###,###.00 "), QStringLiteral("###,###.00 "),
     QStringLiteral("###,###.00 "), QStringLiteral("###,###.00 "), QStringLiteral("###,###.00 "),
     QStringLiteral("###,###.00 ")},
    QStringLiteral("#######.00"),
    QStringLiteral("##.00"),
    QStringLiteral("######.00")};

}   // namespace

frmRGTSCD02::frmRGTSCD02() : RateWindow(QStringLiteral("frmRGTSCD02"), 8, 3, kSCD02Formats)
{
    setCaption(QStringLiteral("Subcategory  Rates by Starting Date"));
    setPredecessorOnTopAfterDelete(true);
    setClientSize(14700, 4740);
    buildHeaderLines(135, 465);
    addLabel(QStringLiteral("lblPRATECODE"), {390, 795, 1500, 255}, QStringLiteral("Rate Code:"));
    lblRATECODE = addLabel(QStringLiteral("lblRATECODE"), {1935, 795, 900, 255});
    lblRCDESC = addLabel(QStringLiteral("lblRCDESC"), {2880, 795, 6000, 255});

    Label* top = addHeader(QStringLiteral("lblRowTop"), 195, 1260, 210, QString(), true);
    setHeight(top, 495);
    addHeader(QStringLiteral("lblHPEFDATE"), 390, 1500, 1110, QStringLiteral("Date"), true);
    addHeader(QStringLiteral("lblHPETEXTDATE"), 1485, 1500, 2955, QStringLiteral(" Text Date"), false);
    // Reaches from the date's left edge to the end of the long date, 1485 + 2955 = 4440, less the
    // starting 390: a width of 4050.
    addHeader(QStringLiteral("lblHBar0"), 390, 1260, 4440 - 390, QString(), true);
    addMarkerColumn(195, kSCD02RowTop);
    lblPEFDATE = addRowCells(QStringLiteral("lblPEFDATE"), 390, kSCD02RowTop, 1110, true);
    lblPETEXTDATE = addRowCells(QStringLiteral("lblPETEXTDATE"), 1485, kSCD02RowTop, 2955, false);
    txtPEFDATE = addEditBox(QStringLiteral("txtPEFDATE"), 390, kSCD02ParkTop, 1110, 10);
    txtPEFDATE->setTextAlign(vbCenter);
    txtPEFDATE->setVisible(false);
    // A label and not a box: the long date is derived from the date typed, so the user cannot set
    // it apart from the date.
    lblTPETEXTDATE = addLabel(QStringLiteral("lblTPETEXTDATE"), {1485, kSCD02ParkTop, 2955, 285});
    lblTPETEXTDATE->setBorderStyle(1);
    setBackColor(lblTPETEXTDATE, RGB(192, 255, 255));
    lblTPETEXTDATE->setVisible(false);
    // Left edges, then widths, with neighbours overlapping by 15 to share a border: 4425 + 1020 =
    // 5445, and the next column begins at 5430.
    buildRateColumns({4425, 5430, 6195, 7200, 8205, 9210, 10215, 11220, 12225, 13230},
                     {1020, 780, 1020, 1020, 1020, 1020, 1020, 1020, 1020, 1020}, kSCD02RowTop, 1260, kSCD02ParkTop);

    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {2610, 3990, 4170, 630});
    addNavigationStrip(14265, {1260, 1545, 1830, 2115, 3015, 3300, 3585}, 240, 285, 900);
    cmdAdd = addButton(QStringLiteral("cmdAdd"), {390, 4080, 630, 375}, QStringLiteral("&Add"));
    cmdEdit = addButton(QStringLiteral("cmdEdit"), {1125, 4080, 630, 375}, QStringLiteral("&Edit"));
    cmdDelete = addButton(QStringLiteral("cmdDelete"), {1860, 4080, 735, 375}, QStringLiteral("&Delete"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {12690, 4080, 735, 375}, QStringLiteral("&Update"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {13530, 4080, 735, 375}, QStringLiteral("E&xit"));

    setCommands(cmdAdd, cmdEdit, cmdDelete, nullptr, cmdUpdate, cmdExit);
    addEditRowControl(lblTPETEXTDATE);
    setFieldErrorBox(bwErrorBox1);
    // The date's key follows the date; the date's duplicate check reads the set's rate row.
    entryBinding().computed(QStringLiteral("LDATE"), RecordBinding::label(QStringLiteral("Date")),
                            {QStringLiteral("FDATE")},
                            [this] { return Value(qvMakeDateKey(txtPEFDATE->text(), 0, QString())); });
    // The duplicate test covers one rate row's sets, so it depends on SCDTAG, which has no box of
    // its own.
    entryBinding().reads(QStringLiteral("SCDTAG"), RecordBinding::label(QStringLiteral("Rate Code")));
}

// The label exists from the constructor on, so the opener can fill it before the window is shown.
void frmRGTSCD02::setRateDescription(const QString& text) { lblRCDESC->setCaption(text); }

// Sets up columns and checks first, then opens the databases, then loads the list. A database
// error at any step ends in the load error message.
void frmRGTSCD02::Form_Load()
{
    try {
        fillHeaderLines();
        lblRATECODE->setCaption(strRATECODE);
        // Field numbers: the date, the ten rates; the long date, which is not typed, last.
        addColumn(lblPEFDATE, QStringLiteral("FDATE"), txtPEFDATE);
        // Column 1 is stored in the formatted form and not as typed, which lets showRow and
        // CellText use FDATE without formatting it again.
        setColumnStored(1, [](const QString& text) { return Value(qvFormatDate(text, 0, 0)); });
        addRateListColumns(bwErrorBox1, {&sngIHWORKING, &sngMARKUP, &sngHOURLY});
        // A click on the long date of the bar's set opens it at the in-house rate, not the date.
        for (Label* cell : lblPETEXTDATE)
            connect(cell, &Label::clicked, this, [this] { bolTextDateClick = editMode() == RecordMode::View; });
        // Qt runs slots in the order they were connected. The connection above notes that the
        // click came in View mode, and the one below must follow any that addColumn makes, so that
        // it sees the mode after the click was handled. Keep the three steps in this order.
        addColumn(lblPETEXTDATE, QStringLiteral("FDATE"));
        for (Label* cell : lblPETEXTDATE)
            connect(cell, &Label::clicked, this, [this] {
                // Moves the focus just when this click took the window from View to Edit; a click
                // on a long date during an edit leaves the focus where it is.
                if (bolTextDateClick && editMode() == RecordMode::Edit) rateBox(0)->setFocus();
                bolTextDateClick = false;
            });
        addFieldCheck(txtPEFDATE, [this] { CheckPEFDATE(); });
        setTabOrder({txtPEFDATE, rateBox(0), rateBox(1), rateBox(2), rateBox(3), rateBox(4), rateBox(5), rateBox(6),
                     rateBox(7), rateBox(8), rateBox(9), cmdUpdate});
        applyMethod2Layout({cmdUpdate, cmdExit});

        rt::db::Database& rgt = openModuleDatabase();
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        dbUSER = wksUSER.openDatabase(rt::paths::join(strUSERPATH, QStringLiteral("CVLUSER.mdb")));
        // Opened before the list because showNewRow reads the last used date from it and saved
        // writes it back.
        rsSettings = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));
        LoadListWindow(rgt, QStringLiteral("SCRDETAIL"), QStringLiteral("SCRDETAIL"));
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmRGTSCD02::Form_Unload(int& cancel)
{
    (void)cancel;
    closeModuleDatabase();
    // Recordset, database, workspace: let go in the reverse of the order they were opened, as each
    // depends on the next.
    rsSettings = Recordset();
    dbUSER = rt::db::Database();
    wksUSER.close();
}

// The list holds the sets whose SCDTAG equals intSCDTAG, so the opener must set that tag before
// the load.
KeyList frmRGTSCD02::ListRange(Recordset& rs)
{
    return {{Value::integer(intSCDTAG), rs[QStringLiteral("SCDTAG")]}};
}

QString frmRGTSCD02::CellText(int column, Recordset& rs)
{
    if (isRateColumn(column)) return rateCell(column, rs);
    // Column 12 is bound to the same FDATE as column 1: the date is 1, the rates are 2 to 11, and
    // the last column shows the date written out.
    if (column == 12) return qvFormatLongDate(qvNullCheck(rs[QStringLiteral("FDATE")]).toString());
    return InGridWindow::CellText(column, rs);
}

// Seeds the first three rates from the members, which hold the opener's values until a set has
// been written and that set's values afterwards. The date offered is the one last saved under
// lngDBTAG.
void frmRGTSCD02::showNewRow()
{
    setRateBox(0, sngIHWORKING, QStringLiteral("#######.00"));
    setRateBox(1, sngMARKUP, QStringLiteral("##.00"));
    setRateBox(2, sngHOURLY, QStringLiteral("#######.00"));
    const QString date = cvlGetRGTSetting(rsSettings, lngDBTAG, QStringLiteral("TDATE")).toString();
    txtPEFDATE->setText(date);
    lblTPETEXTDATE->setCaption(qvFormatLongDate(qvFormatDate(date, 0, 0)));
}

void frmRGTSCD02::showRow(Recordset& rs)
{
    const QString date = qvNullCheck(rs[QStringLiteral("FDATE")]).toString();
    txtPEFDATE->setText(date);
    lblTPETEXTDATE->setCaption(qvFormatLongDate(date));
    fillRateBoxes(rs);
}

void frmRGTSCD02::reloaded()
{
    RateWindow::reloaded();
    // the long date of the date the box shows, typed or theirs
    lblTPETEXTDATE->setCaption(qvFormatLongDate(qvFormatDate(txtPEFDATE->text(), 0, 0)));
}

// Puts the date into its standard form, writes it back to the box, then checks that it is a real
// date and new to this rate row. Formatting comes first so that the later steps and the messages
// work on the same text.
void frmRGTSCD02::CheckPEFDATE()
{
    QString text = txtPEFDATE->text().trimmed();
    QString message;
    if (qvIsBlank(text)) {
        message = QStringLiteral("Date is Empty.");
    } else {
        text = qvFormatDate(text, 0, 0);
        txtPEFDATE->setText(text);
        if (qvIsBlank(qvCheckDate(text))) {
            message = QStringLiteral("Invalid Date Detected: ") + text;
        } else {
            lblTPETEXTDATE->setCaption(qvFormatLongDate(text));
            // Two sets of one starting date would leave the price of that date to the index order.
            Recordset& rs = listRecordset();
            // Compares keys and not texts, so one day typed in two ways still counts as the same
            // starting date.
            if (!isDuplicate(QStringLiteral("SCRDETAIL"),
                             {{Value::integer(intSCDTAG), rs[QStringLiteral("SCDTAG")]},
                              {Value(qvMakeDateKey(text, 0, QString())), rs[QStringLiteral("LDATE")]}})) {
                fieldPassed(txtPEFDATE, 1);
                return;
            }
            // A duplicate is still a real date, so this path returns here and leaves the long date
            // standing.
            fieldError(txtPEFDATE, 1, duplicateDate(text));
            return;
        }
    }
    // Reached by an empty or invalid date: question marks replace the long date, which would
    // otherwise still show an earlier one.
    lblTPETEXTDATE->setCaption(qvRepeatStr(QStringLiteral("?"), 30));
    fieldError(txtPEFDATE, 1, message);
}

QString frmRGTSCD02::duplicateDate(const QString& date)
{
    return QStringLiteral("Duplicate Starting Date Detected.\r\nThis Rate already has a Set Starting ") + date +
           QStringLiteral(".");
}

// The index lets two sets of a rate row share a starting date: the check holds again inside the save.
std::optional<rt::core::Refusal> frmRGTSCD02::holdsInside(Recordset& rs, RecordMode action)
{
    (void)rs;
    // Formats the box's text in the same way as CheckPEFDATE, so the key tested inside the save is
    // the key the field check tested.
    const QString date = qvFormatDate(txtPEFDATE->text(), 0, 0);
    const Value key(qvMakeDateKey(date, 0, QString()));
    return duplicateInside(
        action, txtPEFDATE, QStringLiteral("SCRDETAIL"), [&](Recordset& probe) {
            return KeyList{KeyPair(Value::integer(intSCDTAG), probe[QStringLiteral("SCDTAG")]),
                           KeyPair(key, probe[QStringLiteral("LDATE")])};
        },
        duplicateDate(date));
}

void frmRGTSCD02::writeRow(Recordset& rs, bool adding)
{
    // Kept for saved, which records it as the date to offer next.
    strStoredDate = qvFormatDate(txtPEFDATE->text(), 0, 0);
    // of the rate row its date was checked in
    rs[QStringLiteral("SCDTAG")].setValue(Value::integer(intSCDTAG));
    InGridWindow::writeRow(rs, adding);
    // Done after the base class's write, so a write that throws leaves the seeds as they were. The
    // array starts from the present seeds, and shownRates then puts in the rates on show.
    std::array<float, kRates> values = {sngIHWORKING, sngMARKUP, sngHOURLY, sngRATE12D, sngRATE12W,
                                        sngRATE12M, sngRATE24D, sngRATE24W, sngRATE24M, sngSTANDBY};
    shownRates(values);
    // Must list the members in the same order as `values`, since the loop copies by position. If
    // the window opened with an hourly rate of 50 and a set is written at 55, the next new set
    // offers 55.
    std::array<float*, kRates> kept = {&sngIHWORKING, &sngMARKUP, &sngHOURLY, &sngRATE12D, &sngRATE12W,
                                       &sngRATE12M, &sngRATE24D, &sngRATE24W, &sngRATE24M, &sngSTANDBY};
    for (int r = 0; r < kRates; ++r) *kept[size_t(r)] = values[size_t(r)];
}

// Runs for edits as well as adds: whichever set was saved last gives the date that showNewRow
// offers, also the next time the window is opened.
void frmRGTSCD02::saved(bool adding)
{
    (void)adding;
    cvlSaveRGTSetting(rsSettings, lngDBTAG, QStringLiteral("TDATE"), Value(strStoredDate));
}

// The date comes from the stored row, while the rate code and subcategory come from the opener's
// values, as the row itself carries just the tag that links it to them.
QString frmRGTSCD02::EntryName(Recordset& rs)
{
    return QStringLiteral("The rates from ") + qvNullCheck(rs[QStringLiteral("FDATE")]).toString().trimmed() +
           QStringLiteral(" of rate code ") + strRATECODE.trimmed() + QStringLiteral(" of subcategory ") +
           strSUBCAT.trimmed();
}

QString frmRGTSCD02::deleteQuestion(Recordset& rs)
{
    (void)rs;
    return QStringLiteral("OK to Delete Billing Rate?");
}
