#include "kinds/documentheader.h"

#include "kinds/customerjobfields.h"
#include "kinds/recordwindow.h"

#include "core/cvlfunctions.h"
#include "core/qvfunctions.h"
#include "platform/ui/form.h"

using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace rt::kinds {

DocumentHeader::DocumentHeader(rt::ui::Form& window, RecordWindow& record, CustomerJobFields& customerJob)
    : window_(window), record_(record), customerJob_(customerJob)
{
}

void DocumentHeader::configure(Setup setup, Controls controls, Places places)
{
    setup_ = std::move(setup);
    controls_ = std::move(controls);
    places_ = places;
}

void DocumentHeader::startLoad(bool adding)
{
    for (QWidget* w : controls_.lastEntered) w->setVisible(adding);
}

void DocumentHeader::showNextNumber()
{
    controls_.number->setCaption(peekDocNumber(*places_.dataPath, setup_.counter));
}

DocumentHeader::Remembered DocumentHeader::remembered() const
{
    auto setting = [this](const char* field) {
        return cvlGetRGTSetting(*places_.settings, *places_.dbTag, QString::fromLatin1(field));
    };
    return {std::int16_t(setting("ROCONO").toInteger()), setting("ROJOBNO").toString(),
            setting("WRITTENBY").toString()};
}

bool DocumentHeader::addTogether(const std::function<void()>& writes)
{
    // The number, the tag and the row are one change: a save that fails takes no number.
    const auto added = saveNewDocument(*places_.database, setup_.counter, controls_.number->caption(), setup_.tagField,
                                       [&](const NewDocument& doc) {
                                           added_ = doc;
                                           writes();
                                       },
                                       {places_.rows});
    if (!added) return false;
    added_ = *added;
    return true;
}

void DocumentHeader::writeRecord(Recordset& rs, bool adding) const
{
    if (!adding) return;
    rs[setup_.tagField].setValue(Value::longValue(added_.tag));
    rs[setup_.numberField].setValue(added_.number);
    rs[setup_.statusField].setValue(QStringLiteral("Open"));
}

void DocumentHeader::saved(bool adding)
{
    if (!adding && !setup_.rememberAfterEdit) return;
    try {
        if (adding) {
            *places_.bookmark = places_.rows->lastModified();
            *places_.tag = added_.tag;
            controls_.number->setCaption(added_.number);
            // The window stays on the document it saved, which a further Update edits.
            *places_.mode = QStringLiteral("E");
            record_.setMode(RecordMode::Edit);
            record_.showLooks();
            for (QWidget* w : controls_.lastEntered) w->setVisible(false);
            if (controls_.status) controls_.status->setCaption(QStringLiteral("Open"));
            record_.editAdded(*places_.bookmark);
        }
        Recordset& settings = *places_.settings;
        const std::int32_t dbTag = *places_.dbTag;
        cvlSaveRGTSetting(settings, dbTag, QStringLiteral("WRITTENBY"), controls_.writtenBy->text());
        cvlSaveRGTSetting(settings, dbTag, QStringLiteral("ROCONO"), Value::integer(customerJob_.company));
        cvlSaveRGTSetting(settings, dbTag, QStringLiteral("ROJOBNO"), customerJob_.job);
        for (const auto& [field, box] : controls_.remembered) cvlSaveRGTSetting(settings, dbTag, field, box->text());
    } catch (const Error& e) {
        // The document is stored: what could not be remembered beside it is told.
        Recordset& settings = *places_.settings;
        if (settings.isOpen() && settings.editMode() != rt::db::EditNone) settings.cancelUpdate();
        qvShowError(window_.name() + QStringLiteral(": ") + setup_.handler, QString::number(e.number), e.description);
    }
}

}  // namespace rt::kinds
