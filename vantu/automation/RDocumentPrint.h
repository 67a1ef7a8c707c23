#pragma once

#include <cstdint>

// What both document services do alike with a job's document: fitting the print view to the
// label format, and marking the counters the job's printer can run itself.
namespace vantu {
class IInfoP_It;
}

namespace vantu::designer {
class TDocument;
class TPrintView_Ge;
} // namespace vantu::designer

namespace vantu::automation {

// Gives the view the label shape of the document's format record, refreshed from the label
// library (a format the library lacks is stored there first, then drawn without background).
// Without the format plug-in the record stays the document's own, which is logged.
// The library is the job's (the program's label library when the job names none). With
// TakeFormatName the job first receives the document's format name, and an unnamed record is
// filled by the name the job then answers.
void ApplyLabelFormat(designer::TDocument& Document, designer::TPrintView_Ge& View, IInfoP_It* Info,
                      bool TakeFormatName);

// Which counters of the job's list the job's printer can run itself: a barcode type the printer
// refuses makes the counter unusable for good, one it takes makes an unchecked counter usable.
// Supported asks whether the printer supports the type, otherwise whether it allows it. True
// when at least one counter is usable.
bool CheckNativeCounters(const designer::TDocument& Document, IInfoP_It* Info, bool Supported);

} // namespace vantu::automation
