#pragma once

#include "common/zFormatData.h"
#include "format/IFormat_It.h"
#include "platform/com/InterfacedObject.h"

#include <map>

namespace vantu::designer::testing {

// A format library held in memory: names compared without regard to case, a new format
// taken only while Addable.
class TFakeLibrary : public TInterfacedObject<IFormat_It> {
public:
    std::map<QString, TFormatData> Formats;
    bool Addable = true;
    int Loaded = 0;

    WordBool LoadFormat(const QString&, const QString& Name) override {
        if (!find(Name))
            return WordFalse;
        ++Loaded;
        return WordTrue;
    }
    void FreeFormat() override { --Loaded; }
    void AddFormat(const QString&, TFormatData* Data) override {
        if (Addable && !Data->FormatName.isEmpty() && !find(Data->FormatName))
            Formats[Data->FormatName] = *Data;
    }
    void ReadFormat(const QString&, const QString& Name, TFormatData* Data) override {
        if (const TFormatData* F = find(Name))
            *Data = *F;
        else
            Data->FormatName.clear();
    }

    // Nothing else of a format is asked for on opening.
    int32_t GetSupWidth() override { return 0; }
    int32_t GetSupHeight() override { return 0; }
    int32_t GetXOffset() override { return 0; }
    int32_t GetYOffset() override { return 0; }
    int32_t GetLeftMargin() override { return 0; }
    int32_t GetTopMargin() override { return 0; }
    int32_t GetVGap() override { return 0; }
    int32_t GetHGap() override { return 0; }
    int32_t GetLabAccross() override { return 0; }
    int32_t GetLabDown() override { return 0; }
    int32_t GetLabHeight() override { return 0; }
    int32_t GetLabWidth() override { return 0; }
    int32_t GetXRadius() override { return 0; }
    int32_t GetYRadius() override { return 0; }
    QString GetBackground() override { return {}; }
    WordBool GetPrintBackground() override { return WordFalse; }
    WordBool GetCircular() override { return WordFalse; }
    int32_t GetLastEnd() override { return 0; }
    WordBool GetStartLast() override { return WordFalse; }
    WordBool GetQStart() override { return WordFalse; }
    int32_t GetStartCorner() override { return 0; }
    int32_t GetSensImp() override { return 0; }
    void ChooseFormat(const QString&, QWidget*, QString&) override {}
    const QStringList* GetFormatNames(const QString&) override { return &Names; }
    int32_t GetFormatType() override { return 1; }
    QString GetFormatName() override { return {}; }

    // The names the library lists (its formats need not be among them).
    QStringList Names;

private:
    const TFormatData* find(const QString& Name) const {
        for (const auto& [Key, Data] : Formats)
            if (!Name.isEmpty() && Key.compare(Name, Qt::CaseInsensitive) == 0)
                return &Data;
        return nullptr;
    }
};

// A single-label format record of that name and width, 40 mm high.
inline TFormatData format(const QString& Name, int32_t Width) {
    TFormatData F;
    F.FormatName = Name;
    F.LabWidth = Width;
    F.LabHeight = 400;
    F.FormatType = 1;
    return F;
}

} // namespace vantu::designer::testing
