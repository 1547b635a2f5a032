/*
 * Presents ChooserForm as a general file picker whose list can be narrowed to one extension at
 * load.
 */
#include "frmqvSelectFile.h"

#include "qvformat.h"

frmqvSelectFile::frmqvSelectFile()
    : ChooserForm(QStringLiteral("frmqvSelectFile"),
                  {QStringLiteral("File Selection Form"), QStringLiteral("Drives"), QStringLiteral("File Selection:"),
                   QStringLiteral("lblFileType"), QStringLiteral("Files"), QString()})
{
}

void frmqvSelectFile::Form_Load()
{
    // Runs first so that the type's pattern and caption have the last word: "xlsx" gives "*.xlsx"
    // and "xlsx Files".
    ChooserForm::Form_Load();
    if (qvIsNotBlank(strFileType)) {
        const QString type = strFileType.trimmed();
        File1->setPattern(QStringLiteral("*.") + type);
        lblFiles->setCaption(type + QStringLiteral(" Files"));
    }
}
