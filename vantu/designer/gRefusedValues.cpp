/*
 * Gathers the values that barcodes refused during a job, logs them and builds one warning from
 * those replaced by design data. Collect fills the lists glyph by glyph, and Tell shows the text
 * made from them. Nothing here empties the lists or resets the told flag, so a new job needs a new
 * object.
 */
#include "vantu/designer/gRefusedValues.h"

#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "platform/ui/MessageService.h"
#include "vantu/objects/gBarcodeFacade.h"

namespace vantu::designer {

void TRefusedValues::Collect(document::TGlyph_Ge& Glyph) {
    auto* barcode = dynamic_cast<objects::TBarcodeFacade*>(Glyph.GetRealGlyph());
    objects::TRefusedValue refused;
    if (barcode == nullptr || !barcode->TakeRefusedValue(refused))
        return;
    // "Name" and "NAME" count as one field, and only its first refused value is kept.
    if (m_fields.contains(refused.Field, Qt::CaseInsensitive))
        return;
    m_fields << refused.Field;
    LogError(QStringLiteral("gRefusedValues"), QStringLiteral("TRefusedValues"),
             QStringLiteral("Collect"),
             QStringLiteral("The value \"%1\" of the field %2 is not valid for its barcode; %3")
                 .arg(refused.Value, refused.Field,
                      refused.DesignData ? QStringLiteral("the barcode prints its design data")
                                         : QStringLiteral("the barcode is not printed")),
             nullptr, Continuable);
    if (refused.DesignData)
        m_designData.append({refused.Field, refused.Value});
}

QString TRefusedValues::DesignDataMessage() const {
    QStringList lines;
    // One arg call fills both places in a single pass, so a value containing "%1" is not expanded.
    for (const auto& [field, value] : m_designData)
        lines << TranslateText(
                     QStringLiteral("The barcode of the field %1 printed its design data: "
                                    "the value \"%2\" is not valid for it."))
                     .arg(field, value);
    return lines.join(u'\n');
}

void TRefusedValues::Tell(bool Unattended) {
    const QString text = DesignDataMessage();
    if (m_told || Unattended || text.isEmpty())
        return;
    // Set before the box opens, so a call arriving meanwhile cannot open a second one. Unattended
    // calls leave it unset.
    m_told = true;
    messages().messageBox(text, QString(), mtWarning, mbOK);
}

} // namespace vantu::designer
