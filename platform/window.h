// A window built from its definition (by window_builder): its controls by name, Caption,
// Show and Unload.
// Loaded windows belong to the program; the program ends when the last one unloads.
#pragma once

#include "platform/controls.h"
#include "platform/definition.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class FormWidget;

class Window : public QObject {
public:
    explicit Window(const WindowDef &definition);
    ~Window() override;

    // Creates a window of type W and keeps it loaded until it unloads.
    template <class W, class... Args>
    static W &load(Args &&...args)
    {
        auto window = std::make_unique<W>(std::forward<Args>(args)...);
        W &result = *window;
        keepLoaded(std::move(window));
        return result;
    }

    // The windows still loaded; tests use it to see which are left.
    static std::vector<Window *> loadedWindows();
    // Unloads every loaded window and destroys it at once (the end of a test or of the program).
    static void destroyAll();
    // Runs once, when the last loaded window has unloaded.
    static void setOnLastUnloaded(std::function<void()> callback);

    const QString &Name() const { return m_name; }
    // Exactly the text of the title bar; nothing is added to it.
    const QString &Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // The caption as read back, followed by more: done in place, so a caption that
    // grows all day stays cheap to extend.
    void appendToCaption(const QString &piece);

    // Raises Load the first time, then displays the window without waiting.
    void Show();
    // Destroys the window with its controls once the current event is done; its timers stop now.
    void Unload();
    bool isUnloaded() const { return m_unloaded; }

    void bind(const QString &control, Event event, std::function<void()> handler);

    template <class C>
    C &control(const QString &name) const
    {
        return dynamic_cast<C &>(*m_controls.at(name));
    }

    QWidget *widget() const;

private:
    static void keepLoaded(std::unique_ptr<Window> window);
    void setTimersLive(bool live);
    void updateTitleBar(const QString &shownBefore);

    QString m_name;
    QString m_caption;
    FormWidget *m_widget = nullptr; // owned; deleted with the window
    std::map<QString, std::unique_ptr<Control>> m_controls;
    std::vector<QWidget *> m_focusOrder;
    std::function<void()> m_onLoad;
    bool m_showInTaskbar = true;
    bool m_loadRaised = false;
    bool m_unloaded = false;
};
