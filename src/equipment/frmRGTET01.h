#pragma once
// "Equipment Usage": the keyboard-driven grid in which usage lines are browsed and typed. The
// line rules live in UsageModel; this window draws the model's rows, labels and boxes into its
// controls, hands it what the user typed and runs the commands.
//
// Contract:
// - Opened as a new MDI child for every menu choice, with the session members below set first;
//   nothing is read back.
// - The window opens its databases at load and keeps them until it unloads. A missing
//   "CVLSYS.mdb" or any failure of the load leaves only the exit button.
// - Browse mode: the window sees every key first (key map of the grid) and the focus rests on the
//   focus holder hsbMAIN. Entry mode (add, edit, AutoAdd): the boxes stand on the row being
//   entered, each checked as the cursor leaves it; Update writes, Cancel drops the entry.

#include "equipment/usagemodel.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QScrollBar>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace rt::ui {
class bwErrorBox;
}

class frmRGTET01 : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTET01();
    ~frmRGTET01() override;

    QString strDATAPATH;                                // in: job-site folder
    QString strUSERPATH;                                // in: user folder
    QString strZYPPATH;   // in: folder of "ZYPMAIN.mdb", read only with the cross-reference on
    QString strUSERNAME;                                // in
    QString strMODULEID;                                // in
    bool bolDIDEVOXREF = false;                         // in: the site's DidEvo cross-reference switch
    std::int16_t intSITETYPE = 0;                       // in
    std::int32_t lngDBTAG = 0;                          // in: job-site tag
    std::int32_t lngPROJTAG = 0;                        // in: DidEvo project tag
    std::int32_t lngMAINHeight = 0, lngMAINWidth = 0;   // in: main window's client size, twips

    // For tests: the model behind the grid (null before the load).
    rt::equipment::UsageModel* model() const { return model_.get(); }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_KeyPress(int& keyAscii) override;

private:
    // ---- building
    void buildGrid();
    void buildEntry();
    void buildDetails();
    void buildCommands();

    // ---- drawing the model
    void paint();        // rows, colours, details, captions, filter, strip
    void syncBoxes();    // model boxes into the text boxes
    void syncErrors();   // model's error list into bwErrorBox1 and the box colours
    void showFilterState();
    void showCommands(bool browse);

    // ---- grid
    void HandleGridKey(int keyCode, int shift);
    void browseKey(int keyCode);
    void SelectRow(int column, int row);
    void OpenCostCodeList(const QString& group);
    void toFocusHolder();

    // ---- entry
    void Add();
    void Edit();
    void OpenEntry();
    void CloseEntry();
    // After a stored line: `rest` of the hand-back, whose failure is no failed save
    // (UsageModel::handBack); the page drawn again after one.
    void HandBack(const std::function<void()>& rest);
    void Update();
    void Exit();
    void leaveBox(int field);
    void boxChanged(int field);
    void DrawWeekStrip();

    // ---- commands of browse mode
    void AutoAddStart(int mode);
    void AutoAddFinish();
    void Delete();
    void Filter();
    void Find();
    void SearchEQNO();
    void Jump();
    // The usage search by cost codes; its hits are walked with F3 afterwards.
    void SearchCostCodes();
    void NextHit();
    void View();
    void Clone();
    bool lineSelected();
    void Crew();
    void Mode();
    void Upload();
    void showChosenLine(const QString& bookmark);
    void openUsageTable();
    void resetList();

    bool inEntry() const;
    rt::ui::TextBox* box(int field) const { return boxes_[field]; }

    // controls
    rt::ui::ControlArray<rt::ui::Label> cells_[rt::equipment::kUsageColumns];
    rt::ui::Label* headers_[rt::equipment::kUsageColumns] = {};
    rt::ui::TextBox* boxes_[14] = {};
    rt::ui::Label *lblDRCNAME, *lblETTAG, *lblHETTAG, *lblEQNO, *lblRNAME, *lblCONAME, *lblJOBNAME, *lblCATNAME,
        *lblSCNAME, *lblPETEXTDATE, *lblHFilter, *lblFilter, *lblMODE, *lblDownloaded, *lblGridTTLET;
    rt::ui::ControlArray<rt::ui::Label> lblDOW, lblPEDATES, lblGridET;
    rt::ui::CommandButton *cmdAdd, *cmdEdit, *cmdUpdate, *cmdDelete, *cmdFind, *cmdFilter, *cmdSearch, *cmdSearchCC,
        *cmdJump, *cmdView, *cmdClone, *cmdCrew, *cmdExit, *cmdMode, *cmdUpload;
    rt::ui::CommandButton *cmdQVBHOME, *cmdQVBPGUP, *cmdQVBUPARROW, *cmdQVBACTION, *cmdQVBDNARROW, *cmdQVBPGDN,
        *cmdQVBEND;
    QScrollBar* hsbMAIN;
    rt::ui::bwErrorBox* bwErrorBox1;

    // state of the window
    bool bolLoaded = false;
    bool bolLookups = false;     // "?" and "/" open lookups
    bool settingText_ = false;   // the program is filling a box
    bool bolETTEMP = false;      // temp mode
    bool bolRatesEnabled = false;
    int autoAddMode_ = 0;   // 1 or 2 while an AutoAdd waits
    int entryColumn_ = 1;
    int intJOBNOSIZE = 8;
    QString strJOBNOTYPE = QStringLiteral("C");
    QString strPROJCODE, strPROJNAME, strSITETYPETEXT;
    QString searchPosition_ = QStringLiteral(" ");

    rt::db::Workspace wksUSER, wksCVLRGT, wksCVLSYS;
    rt::db::Database dbMAIN, dbUSER, dbCVLRGT;
    rt::db::Database dbUsage;   // the usage lines' file, in wksCVLRGT
    rt::db::Database usageDatabase();
    rt::db::Recordset rsRGTSETTINGS, rsRGTEARCHBUF, rsZYPCCXREF;
    rt::equipment::UsageTables tables_;
    std::unique_ptr<rt::equipment::UsageModel> model_;
};
