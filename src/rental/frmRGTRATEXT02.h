#pragma once
// "Rental Agreement Addendum Text - Add/Edit/Delete/View": one row of RGTRAADDENDUM (title, start
// date, body), opened modeless by the addendum list with its window tag; Edit and Delete come with
// the row locked by the list. Closing tells the list which row to show (lngRANTAG: the new tag
// after a saved add, -1 after a delete, else the row's tag or the tag the list gave) and releases
// the lock of the row it was opened for.
//
// The title is required; the start date is optional (10 blanks) and stored as mm/dd/yyyy with its
// yyyymmdd key. Update saves and stays, Save and Exit saves and closes; the first save of a new
// text allocates its tag and from then on the window edits that row. When no tag can be allocated
// nothing is added and the window stays open. Print Preview saves first when asked to.

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <cstdint>

namespace rt::ui {
class bwErrorBox;
}

class frmRGTRATEXT02 : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTRATEXT02();

    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strUpdateMode;                             // "A", "E", "D" or "V"
    QString strRATEXTBookmark = QStringLiteral(" ");
    std::int16_t intWINTAG = 0;
    std::int32_t lngRANTAG = 0;

    void CheckRANTITLE();
    void CheckRANFDATE();
    // The save step of the mode (the delete in mode "D"); false when it was refused or cancelled.
    bool SaveAddendum();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    enum Field { kTitle = 1, kDate = 2 };
    void AllowFieldEntry(QWidget* box);
    void cmdUpdateStay_Click();
    void cmdSaveAndExit_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();
    // "OK to Exit and Abandon Any Changes?" when there are changes; false keeps the window open.
    bool MayAbandon();

    rt::ui::TextBox* txtRANTITLE;
    rt::ui::TextBox* txtRANFDATE;
    rt::ui::MemoBox* txtRANTEXT;
    rt::ui::CommandButton* cmdUpdateStay;
    rt::ui::CommandButton* cmdSaveAndExit;
    rt::ui::CommandButton* cmdPrint;
    rt::ui::CommandButton* cmdCancel;
    rt::ui::bwErrorBox* bwErrorBox1;

    rt::db::Workspace wksRGT;
    rt::db::Database dbRGT;
    rt::db::Recordset rsRGTRAADDENDUM;
    bool bolLoaded = false;
    bool bolChanged = false;
    bool bolChangesAllowed = false;
    bool bolFirstKey = false;
    bool bolAbandonAsked = false;
    QString strFDATE = QString(10, u' ');
    QString strLDATE = QString(10, u' ');
    int lngNormalColor = 0;
    std::int32_t lngLockTag = 0;   // the row locked for Edit or Delete
};
