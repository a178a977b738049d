#pragma once

#include <QObject>

#include <memory>

class QPixmap;
class QSplashScreen;
class QWidget;

// The splash shown while a main window is built. It stays on top of other windows, so it goes
// as soon as any dialog is about to appear (the language choice, a report about the
// remembered database, the version box): nothing the user must answer opens behind it.
class StartUpSplash : public QObject
{
    Q_OBJECT
public:
    StartUpSplash();
    ~StartUpSplash() override;

    void show();
    // Closes the splash once the window is shown.
    void finish(QWidget* window);
    QSplashScreen* splash() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<QPixmap> m_picture;
    std::unique_ptr<QSplashScreen> m_splash;
};
