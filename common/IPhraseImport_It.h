#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

// The reader of the phrase library of earlier installations, an Access file with the tables
// "TOPIC" and "Topic_Line". The Access reader belongs to the database layer, above the
// phrase library: the program serves the class from its class table, and the store asks it
// when it imports.
namespace vantu {

struct TPhraseTopicRow {
    int32_t Id = 0;
    int32_t Parent = 0;
    QString Name;
};

struct TPhraseLineRow {
    int32_t TopicId = 0;
    QString Key;
    QVariant Text; // null stays null
    int32_t Order = 0;
};

class IPhraseImport_It : public IInterface {
public:
    VANTU_INTERFACE(IPhraseImport_It, IInterface, "{0AC1C789-E1AA-4EC6-A191-FE6DFC949B53}");
    // The rows of the library at MdbPath; false with Error when it cannot be read.
    virtual bool ReadPhraseLibrary(const QString& MdbPath, std::vector<TPhraseTopicRow>& Topics,
                                   std::vector<TPhraseLineRow>& Lines, QString& Error) = 0;
};

inline constexpr TGUID CLASS_PhraseImport =
    TGUID::literal("{877BD49D-8AB6-41B2-BDD7-935D0BFFAC6F}");

} // namespace vantu
