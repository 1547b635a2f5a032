#pragma once
// The print list of uninvoiced documents (repair orders, rental agreements): the documents of one
// status that no invoice holds yet are found into the user's print buffer, shown eight at a time
// in the buffer's index order with their count and total, taken out one by one with Remove, and
// handed to the kind's print window with "PRINT BUFFER". Written once here on ListWindow and
// configured per kind of document by an UninvoicedKind; a kind's window is a thin class under its
// own name that hands its kind to this base and answers its hooks (which documents Find walks,
// the status chooser, the print window).
//
// Contract:
// - The buffer (a table of the user's "CVLUSER.mdb" whose index has the table's name) is emptied
//   when the window loads, at the start of every Find and after every use of the status chooser
//   (OK or Cancel); Find adds one row per document found, Remove deletes one. Closing the window
//   leaves the rows for the print window. The buffer holds no amounts: Find adds each document's
//   total as read and keeps it by the document's tag; Remove takes off the amount Find added for
//   that row, so that the amount stays the sum of the listed rows however the document changed
//   (or went) since.
// - A document is found when its invoice tag is 0 (Null counts as 0) and its status, blanks
//   around it removed, equals the target status exactly (letter case included).
// - While a Find runs, Find, Remove, Print, the status chooser and the list keys do nothing; Exit,
//   Esc and "X" cancel it after the document in hand, and the documents found so far are listed.
// - When the list is emptied by the chooser or by a Find that finds nothing, the count and its
//   caption are hidden and the amount reads ".00".
// - A load, or an emptying after the chooser, that fails leaves only Exit (the load-error box).
// - A second menu choice that hands the window another job-site or user folder (or job-site tag)
//   closes its databases, opens them in the new folders and empties the list there.

#include "core/listwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QMultiHash>
#include <QList>
#include <QString>

#include <cstdint>

// What differs between the kinds of documents.
struct UninvoicedKind {
    QString caption;
    QString docTable;      // the documents, in "CVLRGT.mdb"
    QString tagField;      // the document's tag; also the index it is sought on
    QString numberField;   // the document number
    QString statusField;
    QString invoiceField;    // the invoice tag; 0 while not invoiced
    QString buffer;          // the print buffer of "CVLUSER.mdb"; also its index
    QString numberCells;     // the label array of the number column ("lblRGTRONO")
    QString numberHeading;   // "R/O #"
    QString dateHeading;     // " R/O Date"
    QString statusLabel;     // the target status label ("lblTARGETROSTATUS")
    QString statusCaption;   // "Target R/O Status:"
    QString statusTip;       // "Change R/O Status"
    QString findCaption;
    QString printCaption;
    QString exitName;            // "CmdExit" or "cmdExit"
    QString noneFound;           // the box of a Find that finds nothing
    bool actionButton = false;   // the strip has a middle button (without an action)
    int top = 0;                 // how far the whole layout stands below the top of the window
};

class UninvoicedList : public ListWindow {
    Q_OBJECT
public:
    // Set by the opener.
    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strMODULEID;
    std::int32_t lngDBTAG = 0;
    std::int32_t lngUSERTAG = 0;
    std::int32_t lngSESSION = 0;
    std::int32_t lngMAINHeight = 0;   // the main window's client area: the print window is centred on it
    std::int32_t lngMAINWidth = 0;

    // The menu handed the members again to the open window: other folders are taken at once (or
    // once a running Find has stopped).
    void MembersHandedAgain();

    // What the window shows, for its callers.
    const QString& targetStatus() const { return strTargetStatus; }
    std::int32_t itemCount() const { return lngCount; }
    double amount() const { return dblAmount; }
    bool finding() const { return bolRunning; }

protected:
    UninvoicedList(const QString& name, const UninvoicedKind& kind);

    // One status of the chooser: its name and colour, in the chooser's order.
    struct StatusOption {
        QString name;
        int colour = 0;
    };

    // ---- the kind's hooks
    // The six statuses and their colours (read once, at load).
    virtual QList<StatusOption> Statuses() = 0;
    // Shows the status chooser preset with `index` and `useColours`; true after OK, with the
    // choice written back.
    virtual bool ChooseStatus(std::int16_t& index, std::int16_t& useColours) = 0;
    // ChooseStatus through a chooser window of the kind (intSTATUS, intUSESTATUSCOLORS, bolGoForIt).
    template <class Chooser>
    static bool chooseStatusWith(std::int16_t& index, std::int16_t& useColours)
    {
        Chooser chooser;
        chooser.intSTATUS = index;
        chooser.intUSESTATUSCOLORS = useColours;
        chooser.showModal();
        if (!chooser.bolGoForIt) return false;
        index = chooser.intSTATUS;
        useColours = chooser.intUSESTATUSCOLORS;
        return true;
    }
    // Opens the print window on the buffer.
    virtual void OpenPrintWindow() = 0;
    // Opens the kind's own tables of "CVLRGT.mdb" (at load); closes them (at unload).
    virtual void OpenKindTables(const rt::db::Database& db) { (void)db; }
    virtual void CloseKindTables() {}
    // Before a Find: false refuses it (the window has shown its box).
    virtual bool FindAllowed() { return true; }
    // The documents a Find walks: the index and its fixed keys on `docs` (no keys: every
    // document, in the order of `index`).
    virtual QString FindIndex() const { return kind_.tagField; }
    virtual KeyList FindKeys(rt::db::Recordset& docs)
    {
        (void)docs;
        return {};
    }

    // ---- ListWindow
    QString CellText(int column, rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    bool mayBegin(RecordMode action) override;
    void deleteRecord(rt::db::Recordset& rs) override;
    void removed() override;
    void PrintList() override;
    void ExitList() override;

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

    // ---- for the kinds
    const UninvoicedKind& kind() const { return kind_; }
    rt::ui::CommandButton* exitCommand() const { return cmdExit_; }
    bool loaded() const { return bolLoaded; }
    bool lookupsOn() const { return bolLookups; }

private:
    void openDatabases();
    void closeDatabases();
    void cmdFind_Click();
    void cmdStatus_Click();
    // Empties the buffer and shows the empty list; false when the buffer cannot be emptied.
    bool emptyBuffer();
    void ShowStatusColor();
    void showTotals();
    void hideTotals();
    void reopen();

    UninvoicedKind kind_;
    rt::ui::Label* lblTargetStatus = nullptr;
    rt::ui::Label* lblHTotalCount = nullptr;
    rt::ui::Label* lblTotalCount = nullptr;
    rt::ui::Label* lblTotal = nullptr;
    rt::ui::CommandButton* cmdFind = nullptr;
    rt::ui::CommandButton* cmdRemove = nullptr;
    rt::ui::CommandButton* cmdPrint = nullptr;
    rt::ui::CommandButton* cmdStatus = nullptr;
    rt::ui::CommandButton* cmdExit_ = nullptr;

    rt::db::Workspace wksCVLRGT, wksUSER;
    rt::db::Database dbCVLRGT, dbUSER;
    rt::db::Recordset rsDocs, rsCUSTOMERS, rsRGTSETTINGS;
    QString openDataPath_, openUserPath_;
    std::int32_t openDbTag_ = 0;

    QList<StatusOption> statuses_;
    QString strTargetStatus = QStringLiteral("Uninvoiced");
    std::int16_t intUSESTATUSCOLORS = 0;
    std::int32_t lngCount = 0;
    double dblAmount = 0;
    QMultiHash<std::int32_t, double> foundAmounts_;   // what Find added, by the document's tag
    std::int32_t lngRemovedTag = 0;
    bool bolRemovedTag = false;
    bool bolRunning = false;
    bool bolContinue = false;
    bool bolLoaded = false;
    bool bolLookups = false;
    bool bolReopenDue = false;
};
