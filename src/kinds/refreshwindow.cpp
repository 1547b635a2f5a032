/*
 * Builds the utility's window and steers a single run of the derived window's Refresh() with two
 * flags. bolLoaded holds while the tables are open and bolRunning while the run lasts; the click
 * on Begin tests both, the close request tests bolRunning, and the unload tests bolLoaded.
 * strDATAPATH must be set before the window loads.
 */
#include "kinds/refreshwindow.h"

#include "core/qvfunctions.h"
#include "platform/ui/pathtext.h"
#include "platform/ui/seams.h"

using namespace rt::ui;
using rt::db::Error;

RefreshWindow::RefreshWindow(const QString& name, const QString& caption, const QString& notice,
                             const QString& database, const QString& databaseLabel)
    : Form(name), notice_(notice), database_(database)
{
    setCaption(caption);
    setClientSize(7200, 2880);
    lblNotice = addLabel(QStringLiteral("lblNotice"), {240, 180, 6720, 960});
    lblNotice->setWordWrap(true);
    lblHDBNAME = addLabel(QStringLiteral("lblHDBNAME"), {240, 1320, 1080, 285}, QStringLiteral("Database:"));
    lblDBName = addLabel(databaseLabel, {1440, 1320, 5520, 285});
    lblHStatus = addLabel(QStringLiteral("lblHStatus"), {240, 1740, 1080, 285}, QStringLiteral("Status:"));
    lblStatus = addLabel(QStringLiteral("lblStatus"), {1440, 1740, 5520, 285});
    cmdBegin = addButton(QStringLiteral("cmdBegin"), {4560, 2280, 1140, 375}, QStringLiteral("&Begin"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {5820, 2280, 1140, 375}, QStringLiteral("E&xit"));
    setCancelButton(cmdExit);
    setExitButton(cmdExit);
    connect(cmdBegin, &QPushButton::clicked, this, &RefreshWindow::cmdBegin_Click);
    // During a refresh the close is refused (Form_QueryUnload).
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
}

void RefreshWindow::Form_Load()
{
    lblNotice->setCaption(notice_);
    lblDBName->setCaption(rt::ui::pathText(strDATAPATH, database_));
    lblHStatus->setVisible(false);
    lblStatus->setVisible(false);
    bolRunning = false;
    try {
        OpenTables();
        // Set only once OpenTables() has returned, so after a failed load Begin does nothing and
        // Form_Unload() does not call CloseTables().
        bolLoaded = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void RefreshWindow::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)unloadMode;
    if (!bolRunning) return;
    MsgBox(QStringLiteral("Cannot Exit Until Refresh is Finshed."), vbOKOnly | vbInformation,
           QStringLiteral("Cannot Exit"));
    cancel = 1;
}

void RefreshWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    if (!bolLoaded) return;
    CloseTables();
    // Cleared so that a second unload does not close the tables again.
    bolLoaded = false;
}

void RefreshWindow::cmdBegin_Click()
{
    if (!bolLoaded || bolRunning) return;
    bolRunning = true;
    lblHStatus->setVisible(true);
    lblStatus->setVisible(true);
    lblStatus->setCaption(QStringLiteral("Working..."));
    cmdBegin->setVisible(false);
    // Refresh() runs inside this same click, so the status line is painted now; otherwise the
    // window would wait for the event loop to show it.
    repaint();
    Refresh();
    bolRunning = false;
}
