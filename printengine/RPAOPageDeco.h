#pragma once

#include "printengine/RPaoPage_Ge.h"

// A page loop around another one, to which it hands every operation; the card dispatchers wrap
// their page loop in one. The two-sided behaviour lies in the dispatchers.
namespace vantu::printengine {

class TPaoPageDeco : public TPaoPage_Ge {
public:
    explicit TPaoPageDeco(std::unique_ptr<TPaoPage_Ge> Inner);
    TPaoPage_Ge& Inner() { return *m_inner; }

    void Abort() override { m_inner->Abort(); }
    void LoadFormatFromDocument(TPaoFormatInfo& Format) override {
        m_inner->LoadFormatFromDocument(Format);
    }
    bool Prepare() override { return m_inner->Prepare(); }
    void BeginJob() override { m_inner->BeginJob(); }
    void Init() override { m_inner->Init(); }
    bool Run() override { return m_inner->Run(); }
    void PrintSheet() override { m_inner->PrintSheet(); }
    void FillFromData() override { m_inner->FillFromData(); }
    void EndJob() override { m_inner->EndJob(); }
    void CloseFiles() override { m_inner->CloseFiles(); }
    void Clear() override { m_inner->Clear(); }
    void ComputeGrid() override { m_inner->ComputeGrid(); }
    void ComputeOffsets() override { m_inner->ComputeOffsets(); }
    int32_t SheetCount() override { return m_inner->SheetCount(); }
    bool HasRemainderOf() override { return m_inner->HasRemainderOf(); }
    void EmitSheet() override { m_inner->EmitSheet(); }
    void FillWithoutData() override { m_inner->FillWithoutData(); }
    void PrintCurrentSheet() override { m_inner->PrintCurrentSheet(); }
    virtual void PrintInnerSheet() { m_inner->PrintCurrentSheet(); }

private:
    std::unique_ptr<TPaoPage_Ge> m_inner;
};

// The page loops of one card side and of both sides.
class TRectoPAOPage : public TPaoPageDeco {
public:
    using TPaoPageDeco::TPaoPageDeco;
};

class TRectoVersoPAOPage : public TRectoPAOPage {
public:
    using TRectoPAOPage::TRectoPAOPage;
};

} // namespace vantu::printengine
