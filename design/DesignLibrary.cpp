// The Design library: the form designer the host embeds in its Form design module.
#include "common/zDictionary.h"
#include "common/zInit.h"
#include "common/zLibraryMessages.h"
#include "design/DMContainer.h"
#include "platform/com/ComServer.h"
#include "platform/com/InterfacedObject.h"

#include <QPointer>
#include <QToolBar>

#include <memory>

namespace vantu::design {

namespace {

// Operations that keep their errors to themselves run through this.
template <class F> void quietly(F&& Operation) {
    try {
        Operation();
    } catch (...) {
    }
}

// Forwards the host's calls to a single TfrmContainer. SetInterfaces just stores its pointers and
// Init hands them on, so it has to come first; SetEvents writes into the container, so it has to
// come after Init. Before Init the commands find no container and do nothing.
class TCoFormularyDesign : public TInterfacedObject<IFormularyDesign> {
public:
    TCoFormularyDesign() {
        GeneralInit();
        // The designer's boxes reach the person at the screen, the error log unattended.
        useLibraryMessages();
        // The result is kept for SetIdLanguage, which tests it for null before use.
        m_dictionary = InitLanguage(QStringLiteral("AllVantu.mld"), QStringLiteral("DesignDico"));
        RegisterFormClasses();
    }
    // The bar layout is read from the container, so it is saved before the delete. If a parent
    // window has already destroyed the container, the QPointer is null and nothing is deleted
    // twice.
    ~TCoFormularyDesign() override {
        if (m_container) {
            m_container->SaveBarLayout();
            delete m_container.data();
        }
    }

    // A second call changes nothing, because the container exists by then. The three unnamed
    // numbers are ignored: the container sits at 0,0 of its parent.
    void Init(WId AppHandle, WId ParentWindow, int32_t, int32_t, int32_t Width,
              int32_t Height) override {
        quietly([&] {
            if (m_container)
                return;
            // QWidget::find knows the Qt widgets of this process; for another window id it gives
            // null, and the container is then built without a parent.
            QWidget* parent = QWidget::find(ParentWindow);
            m_container = new TfrmContainer(parent);
            m_container->AppHandle = AppHandle;
            m_container->setGeometry(0, 0, Width, Height);
            // Handed over before CreateWindows and the steps after it run. A SetInterfaces call
            // made later does not reach a container that already exists.
            m_container->Data = m_data;
            m_container->PrintParam = m_printParam;
            m_container->CreateWindows();
            m_container->ReloadSettings();
            m_container->ShowDesigner();
            m_container->Design()->Engine()->SetActive(true);
        });
    }
    void ResizeContainer(int32_t Width, int32_t Height) override {
        quietly([&] {
            if (m_container) {
                m_container->setGeometry(0, 0, Width, Height);
                m_container->update();
            }
        });
    }
    void SetEvents(const TFormularyDesignEvents& Events) override {
        quietly([&] {
            if (m_container)
                m_container->Events = Events;
        });
    }
    void SetInterfaces(IData_IT* Data, ITablestore_It*, TPrinterVar* PrintParam) override {
        m_data = Data;
        m_printParam = PrintParam;
    }
    QWidget* GetContainer() override { return m_container.data(); }
    // Showing loads the bar layout; hiding saves it while the palette is still as the user left
    // it, and hides the palette afterwards. The engine's active state follows Visible in both
    // cases.
    void ShowDesigner(bool Visible) override {
        quietly([&] {
            if (!m_container)
                return;
            if (Visible) {
                m_container->LoadBarLayout();
            } else {
                m_container->SaveBarLayout();
                m_container->Palette()->hide();
            }
            if (TfrmDesign* design = m_container->Design())
                design->Engine()->SetActive(Visible);
        });
    }
    void Open() override {
        run([](TfrmContainer& c) { c.Open(); });
    }
    void OpenFile(const QString& FileName) override {
        run([&](TfrmContainer& c) { c.OpenFile(FileName); });
    }
    void SaveAs() override {
        run([](TfrmContainer& c) { c.SaveAs(); });
    }
    void Save() override {
        run([](TfrmContainer& c) { c.Save(); });
    }
    void New() override {
        run([](TfrmContainer& c) { c.New(); });
    }
    bool CloseQuery() override {
        // The answer stays true when there is no container or when QueryClose throws, so in both
        // cases the host is told that it may close.
        bool answer = true;
        quietly([&] {
            if (m_container)
                answer = m_container->QueryClose();
        });
        return answer;
    }
    void Copy() override {
        call([](TfrmContainer& c) { c.Copy(); });
    }
    void Paste() override {
        call([](TfrmContainer& c) { c.Paste(); });
    }
    void Cut() override {
        call([](TfrmContainer& c) { c.Cut(); });
    }
    void Delete() override {
        call([](TfrmContainer& c) { c.Delete(); });
    }
    void SelectAll() override {
        run([](TfrmContainer& c) { c.SelectAll(); });
    }
    void Lock() override {
        call([](TfrmContainer& c) { c.Lock(); });
    }
    void Run() override {
        run([](TfrmContainer& c) { c.Run(); });
    }
    void AlignmentPalette() override {
        call([](TfrmContainer& c) { c.AlignmentPalette(); });
    }
    void Align() override {
        call([](TfrmContainer& c) { c.AlignToGrid(); });
    }
    void AlignDialog() override {
        call([](TfrmContainer& c) { c.AlignDialog(); });
    }
    void TabOrder() override {
        run([](TfrmContainer& c) { c.TabOrder(); });
    }
    void Size() override {
        run([](TfrmContainer& c) { c.SizeDialog(); });
    }
    void Inspector() override {
        run([](TfrmContainer& c) { c.ShowInspector(); });
    }
    void ReloadSettings() override {
        run([](TfrmContainer& c) { c.ReloadSettings(); });
    }
    void SetIdLanguage(int32_t Language) override {
        // The dictionary changes before the inspector and the status texts are refreshed; in the
        // other order they would be rebuilt while the old language was still set. Nothing here
        // runs through quietly, so an error reaches the caller.
        if (m_dictionary)
            m_dictionary->setLanguage(Language);
        if (m_container) {
            if (m_container->Inspector())
                m_container->Inspector()->RefreshInspector();
            m_container->RetranslateStatus();
        }
    }

private:
    // An operation whose errors end it without a message.
    template <class F> void run(F&& Operation) {
        quietly([&] {
            if (m_container)
                Operation(*m_container);
        });
    }
    // An operation whose errors reach the caller.
    template <class F> void call(F&& Operation) {
        if (m_container)
            Operation(*m_container);
    }

    std::unique_ptr<TDictionary> m_dictionary;
    // Guarded, because a parent widget deletes its children: the pointer turns null when the
    // container goes that way.
    QPointer<TfrmContainer> m_container;
    // This pointer and the next belong to the host and are not released here; they must stay valid
    // as long as the container uses them.
    IData_IT* m_data = nullptr;
    TPrinterVar* m_printParam = nullptr;
};

TComObjectFactory<TCoFormularyDesign> Factory(CLASS_FormularyDesign,
                                              QStringLiteral("IFormularyDesign"),
                                              QStringLiteral("IFormularyDesign"));

} // namespace

} // namespace vantu::design

VANTU_COM_SERVER_EXPORTS()
