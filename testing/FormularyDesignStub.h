#pragma once

#include "design/IFormularyDesign.h"

// The form designer for tests of its callers that watch single calls: every operation does
// nothing, CloseQuery lets the program close. Base is the counted object the fake derives from.
namespace vantu::testing {

template <class Base> class TFormularyDesignStub : public Base {
public:
    using Base::Base;
    void ReloadSettings() override {}
    void SetIdLanguage(int32_t) override {}
    void Init(WId, WId, int32_t, int32_t, int32_t, int32_t) override {}
    void ResizeContainer(int32_t, int32_t) override {}
    QWidget* GetContainer() override { return nullptr; }
    void SetEvents(const TFormularyDesignEvents&) override {}
    void SetInterfaces(IData_IT*, ITablestore_It*, TPrinterVar*) override {}
    void ShowDesigner(bool) override {}
    void Open() override {}
    void OpenFile(const QString&) override {}
    void Save() override {}
    void SaveAs() override {}
    void New() override {}
    bool CloseQuery() override { return true; }
    void Copy() override {}
    void Paste() override {}
    void Cut() override {}
    void Delete() override {}
    void SelectAll() override {}
    void Lock() override {}
    void Run() override {}
    void AlignmentPalette() override {}
    void Align() override {}
    void AlignDialog() override {}
    void TabOrder() override {}
    void Size() override {}
    void Inspector() override {}
};

} // namespace vantu::testing
