#pragma once
// Pictures read and scaled off the screen's thread, so that a folder of large photos
// never freezes the screen. Each picture is decoded straight to the size it is shown
// at (smoothly, once). A new load cancels the one in progress: results of an older
// load are dropped, never shown, and its pictures not yet started are not read.

#include <QImage>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <memory>

namespace velmora {

// The picture of `ruta` decoded at `tamano` (stretched; the whole picture when `tamano`
// is empty); a null image when it cannot be read, and the reader's reason in `error`.
QImage leer_imagen(const QString& ruta, const QSize& tamano, QString* error = nullptr);

class CargadorImagenes : public QObject {
    Q_OBJECT
public:
    explicit CargadorImagenes(QObject* padre = nullptr);
    // Cancels and waits for the pictures being read (none is delivered).
    ~CargadorImagenes() override;

    // Cancels what was loading and starts reading `rutas`, each at `tamano`; picture i
    // arrives as imagen_lista(i, ...), in any order.
    void cargar(const QStringList& rutas, const QSize& tamano);
    // Adds one picture to the current load (it is not cancelled by it).
    void anadir(int clave, const QString& ruta, const QSize& tamano);
    // Drops every picture of the current load.
    void cancelar();
    // Pictures asked for and not yet delivered.
    int pendientes() const { return pendientes_; }

signals:
    // A picture of the current load: null when the file cannot be read as a picture.
    void imagen_lista(int clave, const QImage& imagen);
    // Every picture of the current load has arrived.
    void terminado();

private:
    void entregar(int generacion, int clave, const QImage& imagen);

    QThreadPool hilos_;
    std::shared_ptr<std::atomic<int>> generacion_ = std::make_shared<std::atomic<int>>(0);
    int pendientes_ = 0;
};

} // namespace velmora
