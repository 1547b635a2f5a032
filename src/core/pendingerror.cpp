/*
 * Keeps one failed field check waiting until ShowPendingError hands it to the error box, looking
 * up the field's control at that moment.
 */
#include "pendingerror.h"

#include "qvkeys.h"

PendingFieldError::PendingFieldError(rt::ui::bwErrorBox* box, int errorColour,
                                     std::function<QWidget*(int)> fieldControl)
    : box_(box), lngErrorColor(errorColour), fieldControl_(std::move(fieldControl))
{
}

void PendingFieldError::SetPendingError(int fieldNumber, const QString& message)
{
    intPendingField = fieldNumber;
    strPendingMessage = message;
    bolErrorPending = true;
}

void PendingFieldError::ShowPendingError()
{
    if (!bolErrorPending) return;
    // Lowered before the display, so a call that arrives meanwhile finds nothing waiting.
    bolErrorPending = false;
    if (QWidget* field = fieldControl_ ? fieldControl_(intPendingField) : nullptr)
        qvShowFieldError(box_, lngErrorColor, field, intPendingField, strPendingMessage);
}
