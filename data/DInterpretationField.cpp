/*
 * Turns the text of a wrapped field into a picture reference or a library phrase, chosen by
 * ValueInterpretation. GetValue asks the wrapped field first and converts its answer, while
 * counting and input checks pass straight through to it. CollectErrors tests the default value
 * against the disk or the phrase library, and Assign rebuilds the wrapped field before it copies
 * the settings.
 */
#include "data/DInterpretationField.h"

#include "common/DynamicIntFactory.h"
#include "data/DFolioField.h"
#include "phrasebook/IPhrasebook_It.h"
#include "platform/path/Path.h"

#include <QFileInfo>

namespace vantu::data {

const filer::TClassInfo& TInterpretationField::StaticClassInfo() {
    using namespace filer::published;
    using F = TInterpretationField;
    static const filer::TClassInfo info = filer::TClassInfo::Of<F, TDecorate_Gen>(
        "TInterpretationField",
        {
            Boolean("FileName", &F::FileName),
            Boolean("CatalogRef", &F::CatalogRef),
            Enumeration("ValueInterpretation", &F::ValueInterpretation, interpretationNames()),
        });
    return info;
}

TInterpretationField* TInterpretationField::Decorate(std::unique_ptr<TField_Gen> Field) {
    SetDecorateField(std::move(Field));
    return this;
}

void TInterpretationField::GetValue(int32_t First, QString& Text) {
    Text.clear();
    if (!m_field)
        return;
    switch (ValueInterpretation) {
    case tiFile: {
        QString text;
        m_field->GetValue(First, text);
        // With FileName set, "logo.bmp" becomes "@logo.bmp"; without it the result stays empty
        // even when the wrapped field has a value.
        if (!text.isEmpty() && FileName)
            Text = QLatin1Char('@') + text;
        break;
    }
    case tiCatalogue: {
        if (m_field->request() == nullptr)
            break;
        ComPtr<IPhrasebook_It> phrasebook;
        GetPhrasebookIntf(phrasebook);
        QString key;
        m_field->GetValue(First, key);
        // Text was cleared at the start, so an empty key or an absent library yields an empty
        // text, not the raw key.
        if (!key.isEmpty() && phrasebook)
            Text = ownedText(phrasebook->ReturnTextInTopic(key));
        ReleasePhrasebookIntf(phrasebook);
        break;
    }
    case tiUnknown:
        break;
    }
}

// Passed on so that a counter under this decorator still takes its step.
void TInterpretationField::IncrementFolio() {
    if (m_field)
        m_field->IncrementFolio();
}

bool TInterpretationField::CheckValue(const QString& Text) {
    return !m_field || m_field->CheckValue(Text);
}

void TInterpretationField::CollectErrors(QStringList& Errors, QStringList& Details) {
    TDecorate_Gen::CollectErrors(Errors, Details);
    if (!m_field)
        return;
    // The stored default is tested, not the result of GetValue, so no "@" gets into the path.
    const QString text = m_field->decorated(m_field->DefaultValue);
    if (text.isEmpty())
        return;
    if (ValueInterpretation == tiFile) {
        // A missing picture "logo.bmp" in the field "Pic" is reported as "FileName=logo.bmp;Pic".
        if (!QFileInfo::exists(resolveCaseInsensitive(fromStoredPath(text))))
            Errors.append(QStringLiteral("FileName=") + text + QLatin1Char(';') + Name);
    } else if (ValueInterpretation == tiCatalogue && m_field->request() != nullptr) {
        ComPtr<IPhrasebook_It> phrasebook;
        GetPhrasebookIntf(phrasebook);
        if (phrasebook && !phrasebook->IsPathValid(text))
            Errors.append(QStringLiteral("Catalogue=") + text + QLatin1Char(';') + Name);
        ReleasePhrasebookIntf(phrasebook);
    }
}

void TInterpretationField::Assign(TField_Gen& Source) {
    try {
        std::unique_ptr<TField_Gen> wrapped;
        // A counter in the source's chain must survive the copy, so it becomes the wrapped object
        // here and is filled from that decorator below. Without a counter the source's base field
        // is copied.
        if (Source.HasDecorator(dkCounter))
            wrapped = std::make_unique<TFolioField>();
        else
            wrapped = newFieldLike(Source);
        if (wrapped) {
            TField_Gen* other = Source.GetDecorator(dkCounter);
            wrapped->Assign(other != nullptr ? *other : *Source.GetBaseField());
            SetDecorateField(std::move(wrapped));
        }
        // Goes past the direct base class to TField_Gen, as the wrapped field is already in place.
        TField_Gen::Assign(Source);
        // A source with no interpretation in its chain leaves the three settings as they were.
        if (auto* source =
                dynamic_cast<TInterpretationField*>(Source.GetDecorator(dkInterpretation))) {
            FileName = source->FileName;
            CatalogRef = source->CatalogRef;
            ValueInterpretation = source->ValueInterpretation;
        }
    } catch (const std::exception& E) {
        logError(QStringLiteral("TInterpretationField"), QStringLiteral("Affect"),
                 QStringLiteral("Affectation Error"), &E);
    }
}

} // namespace vantu::data
