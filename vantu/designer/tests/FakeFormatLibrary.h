#pragma once

#include "common/zFormatData.h"
#include "format/IFormat_It.h"
#include "platform/com/InterfacedObject.h"
#include "testing/FormatStub.h"

#include <map>

namespace vantu::designer::testing {

// A format library held in memory: names compared without regard to case, a new format
// taken only while Addable.
class TFakeLibrary : public vantu::testing::TFormatStub<TInterfacedObject<IFormat_It>> {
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

    // Only the names and the kind are asked for besides the formats themselves.
    const QStringList* GetFormatNames(const QString&) override { return &Names; }
    int32_t GetFormatType() override { return 1; }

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
