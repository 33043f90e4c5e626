#pragma once
// What the model asks of the application: record windows and messages.

#include "model/observer.h"

class CTavApp;

class CAppDesignHost : public CDesignHost {
public:
    explicit CAppDesignHost(CTavApp& app) : m_app(app) {}

    // A record's window through the application's templates; closing one
    // never closes the design under the model's feet.
    void ShowClassCard(CClass& c) override;
    void ShowSubsystemCard(CSubsystem& s) override;
    void OpenGraphWindow(CHDiagram& g) override;
    void CloseView(CDocObserver* view) override;
    void Message(unsigned id, const std::string& arg1, const std::string& arg2) override;

private:
    CTavApp& m_app;
};
