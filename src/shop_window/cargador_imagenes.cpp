#include "shop_window/cargador_imagenes.h"

#include "data/acceso_disco.h"
#include "data/llamada_diferida.h"

#include <QImageReader>
#include <QMetaObject>

#include <algorithm>

namespace velmora {

QImage leer_imagen(const QString& ruta, const QSize& tamano, QString* error)
{
    acceso_disco("lectura de imagen", ruta);
    QImageReader lector(ruta);
    lector.setAutoTransform(true);
    // Full quality: the JPEG reader then smooths what its scaled decoding leaves.
    lector.setQuality(100);
    if (!tamano.isEmpty()) lector.setScaledSize(tamano);
    QImage imagen = lector.read();
    if (imagen.isNull() && error) *error = lector.errorString();
    return imagen;
}

CargadorImagenes::CargadorImagenes(QObject* padre) : QObject(padre)
{
    // Decoding is memory-bound beyond a few threads; leave the rest of the machine alone.
    hilos_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 4));
}

CargadorImagenes::~CargadorImagenes()
{
    cancelar();
    hilos_.waitForDone();
}

void CargadorImagenes::cancelar()
{
    ++*generacion_;
    hilos_.clear();
    pendientes_ = 0;
}

void CargadorImagenes::cargar(const QStringList& rutas, const QSize& tamano)
{
    cancelar();
    for (int i = 0; i < rutas.size(); ++i) anadir(i, rutas[i], tamano);
    if (rutas.isEmpty()) emit terminado();
}

void CargadorImagenes::anadir(int clave, const QString& ruta, const QSize& tamano)
{
    ++pendientes_;
    const int g = *generacion_;
    std::shared_ptr<std::atomic<int>> actual = generacion_;
    hilos_.start([this, actual, g, clave, ruta, tamano] {
        if (*actual != g) return; // cancelled before it started
        QImage imagen = leer_imagen(ruta, tamano);
        if (*actual != g) return;
        // Delivered on the screen's thread; dropped there too if a new load began meanwhile.
        diferir(this, [this, g, clave, imagen = std::move(imagen)] { entregar(g, clave, imagen); });
    });
}

void CargadorImagenes::entregar(int generacion, int clave, const QImage& imagen)
{
    if (generacion != *generacion_) return;
    --pendientes_;
    emit imagen_lista(clave, imagen);
    if (pendientes_ == 0 && generacion == *generacion_) emit terminado();
}

} // namespace velmora
