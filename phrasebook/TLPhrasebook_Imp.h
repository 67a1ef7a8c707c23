#pragma once

#include "phrasebook/IPhrasebook_It.h"
#include "platform/com/InterfacedObject.h"

#include <memory>

namespace vantu::phrasebook {

class TPhrasebook_In;

// The phrase library's interface over its working object. Nothing a method meets leaves it:
// each failure is logged under the method's name and answers an empty text; IsPathValid logs
// nothing and answers false.
class TPhrasebook_Imp : public TInterfacedObject<IPhrasebook_It> {
public:
    TPhrasebook_Imp();
    ~TPhrasebook_Imp() override;

    QString ReturnTextInTopic(const QString& KeyPath) override;
    QString ReturnAPathOfText(const QString& Key, int32_t TopicId) override;
    QString ReturnTextFromPath(const QString& KeyPath, int32_t Mode, WId AppHandle) override;
    void SetIdLanguage(int32_t Language) override;
    bool IsPathValid(const QString& KeyPath) override;

private:
    std::unique_ptr<TPhrasebook_In> Worker;
};

} // namespace vantu::phrasebook
