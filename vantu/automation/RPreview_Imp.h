#pragma once

#include "platform/com/InterfacedObject.h"
#include "vantu/automation/IPreview_It.h"
#include "vantu/automation/RPreview_In.h"

// The preview service "Preview_It" of the main program, over the program's shared printer
// holder.
namespace vantu {

class TPreview_Imp : public TInterfacedObject<IPreview_It> {
public:
    TPreview_Imp();

    int32_t ShowPreview() override { return m_in.ShowPreview(); }
    void GetHandlers(TPreviewHandlers& Dest) override { m_in.GetHandlers(Dest); }
    int32_t Prepare(IInfoP_It* Info) override { return m_in.Prepare(Info); }
    void SetPreviewMode(int32_t Mode) override { m_in.SetPreviewMode(Mode); }
    void SetOutputFileName(const QString& Name) override { m_in.SetOutputFileName(Name); }
    void SetZoom(int32_t Percent) override { m_in.SetZoom(Percent); }

private:
    TPreview_In m_in;
};

} // namespace vantu
