#include "frmDBPBrowse.h"

#include "core/cvlfunctions.h"
#include "core/frmDBPSearch.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/seams.h"
#include "print/frmqvPrint.h"

#include "jobsite_p.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;

namespace {

constexpr int kGrey = RGB(192, 192, 192);
constexpr int kHeading = RGB(224, 224, 224);
constexpr int kEditColour = RGB(192, 255, 255);
constexpr int kRows = 8;
constexpr int kRowTop = 480;
constexpr int kRowStep = 270;
constexpr int kRowHeight = 285;
constexpr int kHomeTop = 2700;

}   // namespace

frmDBPBrowse::frmDBPBrowse() : ListWindow(QStringLiteral("frmDBPBrowse"))
{
    setCaption(QStringLiteral("Job Sites"));
    setClientSize(10920, 3480);
    setBackColor(this, kGrey);

    lblHPATHNAME = addLabel(QStringLiteral("lblHPATHNAME"), {240, 240, 1605, 255}, QStringLiteral("Job Site"));
    lblHPATHNAME->setTextAlign(vbCenter);
    lblHPATHTEXT = addLabel(QStringLiteral("lblHPATHTEXT"), {1830, 240, 8520, 255},
                            QStringLiteral(" Location of Database Files"));
    for (Label* h : {lblHPATHNAME, lblHPATHTEXT}) {
        h->setBorderStyle(1);
        setBackColor(h, kHeading);
    }
    lblPATHNAME = addArray<Label>(QStringLiteral("lblPATHNAME"), kRows,
                                  [](int r) { return Tw{240, kRowTop + kRowStep * r, 1605, kRowHeight}; });
    lblPATHTEXT = addArray<Label>(QStringLiteral("lblPATHTEXT"), kRows,
                                  [](int r) { return Tw{1830, kRowTop + kRowStep * r, 8520, kRowHeight}; });
    for (const auto* cells : {&lblPATHNAME, &lblPATHTEXT})
        for (Label* l : *cells) {
            l->setBorderStyle(1);
            setBackColor(l, kWhite);
        }

    txtPATHNAME = addTextBox(QStringLiteral("txtPATHNAME"), {240, kHomeTop, 1605, kRowHeight}, 16);
    txtPATHTEXT = addTextBox(QStringLiteral("txtPATHTEXT"), {1830, kHomeTop, 8130, kRowHeight}, 100);
    for (TextBox* t : {txtPATHNAME, txtPATHTEXT}) setBackColor(t, kEditColour);
    cmdSelectPath = addButton(QStringLiteral("cmdSelectPath"), {9990, kHomeTop - 20, 345, kRowHeight},
                              QStringLiteral("="));
    cmdSelectPath->setToolTip(QStringLiteral("Click for Location Selection Form"));
    setTabStop(cmdSelectPath, false);

    addNavigationStrip(10350, {240, 525, 810, 1095, 1770, 2055, 2340});

    cmdAdd = addButton(QStringLiteral("cmdAdd"), {240, 3000, 735, 360}, QStringLiteral("&Add"));
    cmdEdit = addButton(QStringLiteral("cmdEdit"), {1080, 3000, 735, 360}, QStringLiteral("&Edit"));
    cmdDelete = addButton(QStringLiteral("cmdDelete"), {1920, 3000, 735, 360}, QStringLiteral("&Delete"));
    cmdPrint = addButton(QStringLiteral("cmdPrint"), {2760, 3000, 735, 360}, QStringLiteral("&Print"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {8760, 3000, 735, 360}, QStringLiteral("&Update"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {9600, 3000, 735, 360}, QStringLiteral("E&xit"));

    addColumn(lblPATHNAME, QStringLiteral("PATHNAME"), txtPATHNAME);
    addColumn(lblPATHTEXT, QStringLiteral("PathText"), txtPATHTEXT);
    setMarkers(QStringLiteral("End of List"), QStringLiteral("List is Empty"), 2);
    setCommands(cmdAdd, cmdEdit, cmdDelete, cmdPrint, cmdUpdate, cmdExit);
    setBesideButton(cmdSelectPath);

    onLostFocus(txtPATHNAME, [this] { txtPATHNAME->setText(txtPATHNAME->text().toUpper()); });
    onLostFocus(txtPATHTEXT, [this] { txtPATHTEXT_LostFocus(); });
    connect(cmdSelectPath, &QPushButton::clicked, this, &frmDBPBrowse::cmdSelectPath_Click);
}

void frmDBPBrowse::Form_Load()
{
    try {
        wksPATH = rt::db::Workspace::create(QStringLiteral("wksPATH"));
        rt::db::Database db = wksPATH.openDatabase(QStringLiteral("DBPATHS.mdb"));
        LoadListWindow(db, QStringLiteral("DBPATHS"), QStringLiteral("DBPATHS"));
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmDBPBrowse::Form_Unload(int& cancel)
{
    (void)cancel;
    closeList();
    wksPATH.close();
}

void frmDBPBrowse::txtPATHTEXT_LostFocus()
{
    QString folder = txtPATHTEXT->text().toUpper();
    if (folder.endsWith(u'\\')) folder.chop(1);
    txtPATHTEXT->setText(folder);
}

void frmDBPBrowse::cmdSelectPath_Click()
{
    frmDBPSearch chooser;
    chooser.strSelectedPath = txtPATHTEXT->text();
    chooser.load();
    rt::ui::move(&chooser, (lngMAINWidth - rt::ui::width(&chooser)) / 2,
                 (lngMAINHeight - rt::ui::height(&chooser)) / 2);
    chooser.showModal();
    txtPATHTEXT->setText(chooser.strSelectedPath);
}

bool frmDBPBrowse::validate()
{
    QString message;
    if (qvIsBlank(txtPATHNAME->text()))
        message = QStringLiteral("Database Name is Empty.");
    else if (qvIsBlank(txtPATHTEXT->text()))
        message = QStringLiteral("Path String is Empty.");
    if (message.isEmpty()) return true;
    if (MsgBox(message, vbCritical | vbOKCancel, QStringLiteral("Cannot Update Record")) == vbOK)
        txtPATHNAME->setFocus();
    else
        ListCancel();
    return false;
}

bool frmDBPBrowse::prepareAdd()
{
    // Tag 0 is the settings key of no job site: without a tag of its own the site is not added.
    lngNewTag = qvGetNewTag(QString(), QStringLiteral("DBTAG"), QStringLiteral("DBPATHS.mdb"),
                            QStringLiteral("DBTAGS"), 0);
    if (lngNewTag != 0) return true;
    txtPATHNAME->setFocus();
    return false;
}

void frmDBPBrowse::writeRow(Recordset& rs, bool adding)
{
    // The boxes the user changed (every box when adding).
    if (adding) rs[QStringLiteral("DBTAG")].setValue(rt::db::Value(int(lngNewTag)));
    ListWindow::writeRow(rs, adding);
}

void frmDBPBrowse::saved(bool adding)
{
    if (!adding) bolSiteChanged = true;
}

QString frmDBPBrowse::deleteQuestion(Recordset& rs)
{
    return QStringLiteral("OK to Delete Job Site: ") +
           rt::jobsite::trimBlanks(qvNullCheck(rs[QStringLiteral("PATHNAME")]).toString()) + QStringLiteral("  ?");
}

void frmDBPBrowse::PrintList()
{
    qvPrint(currentFolder(), QStringLiteral("DBPATHS.mdb"), QStringLiteral("DBPATHS"), QStringLiteral("DBPATHS"),
            QStringLiteral("Print the List of Job Sites"), QStringLiteral("List of Job Sites"),
            cvlModuleName(strMODULEID), QStringLiteral("PATHNAME|PATHTEXT"), QStringLiteral("C|C"),
            QStringLiteral("16|100"), QStringLiteral("Job Site|Location of Database Files"),
            QStringLiteral("2000|8000"), QStringLiteral("+<|+<"), QString(), QString());
}

void frmDBPBrowse::ExitList()
{
    if (bolSiteChanged)
        MsgBox(QStringLiteral("Remember, if you changed the Location of Database Files\r\n"
                              "for an existing Job Site then you need to Reselect that Job Site\r\n"
                              "(Main Menu Option: File, 1 - Select Job Site)\r\n"
                              "in order for the changes to take effect."),
               vbOKOnly, QStringLiteral("Reminder"));
    unload();
}
