#pragma once
// "Electronic Invoicing Client Codes X-Ref Lookup Table": the invoicing cross-reference rows of
// BQYXREF of one module, company and job, on the code-table grid. The job site's invoicing options
// of the module tell which cost-code group feeds each of the items A, B and C; an item is stored
// formatted to its group and must be a code of the job in that group, an item without a group is
// stored as empty text. Rows of another module never show.

#include "kinds/codetable.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <array>
#include <optional>

class frmBQYXREF01 : public CodeTableWindow {
    Q_OBJECT
public:
    frmBQYXREF01();

protected:
    bool OpenMore(const rt::db::Database& main) override;
    KeyList ListRange(rt::db::Recordset& rs) override;
    bool RangeChosen() override;
    bool validate() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;
    QString FindRecord() override;
    void PrintList() override;

private:
    struct Item {
        QString option;   // "A", "B", "C" or blank
        QString name = QStringLiteral("<none>");
        QString type;
        int size = 0;
        bool grouped = false;
        rt::db::Recordset list;   // the group's cost codes, while the item has a group
        QString accepted;         // the text the lookup puts back when cancelled
    };
    // The items' groups for the selected company and job (again only when the pair changed).
    void LoadGroups();
    bool ValidateItem(int item);
    // The item's code not found in its group's list: the check's refusal (none for a blank item or
    // one without a group). Inside the save a failed read is thrown rather than shown.
    std::optional<rt::core::Refusal> itemMissing(int item, bool inside);
    void itemChanged(int item);
    QString moduleWord() const;

    rt::ui::bwCoJobNumber* bwCoJobNumber1;
    std::array<rt::ui::TextBox*, 3> txtITEM{};
    std::array<rt::ui::Label*, 3> lblOPTION{};
    std::array<rt::ui::Label*, 3> lblCCNAME{};
    rt::ui::TextBox* txtCOSTOBJECT;
    rt::ui::TextBox* txtNACODE;
    std::array<Item, 3> items_;
    std::int16_t groupsCONO_ = -1;
    QString groupsJOBNO_;
    bool bolLookups = false;
};
