/*
 * Turns a template name, a property id and up to six photo paths into a sheet on show.
 * generar_hoja_escaparate checks the input, then the boxes are given their paths, the pictures are
 * loaded, and the function found for the template's layout shows the result. Paths are numbered
 * from 1.
 */
#include "shop_window/hoja_escaparate.h"

#include "core/entorno_informes.h"
#include "core/servicios.h"
#include "data/acceso_disco.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "shop_window/cargador_imagenes.h"

#include <QImageReader>
#include <algorithm>

namespace velmora {

namespace {
// Photos are printed, not shown whole: a 4000 x 3000 camera picture is read at most at
// this size on its long side, which is more than an A4 sheet's boxes print.
constexpr int LADO_MAXIMO_FOTO = 2400;
} // namespace

HojaEscaparate preparar_hoja_escaparate(const PlantillaEscaparate& p, qint64 id_casa,
                                        const std::array<QString, 7>& fotos)
{
    HojaEscaparate h;
    h.id_casa = id_casa;
    h.plantilla = p.nombre;
    h.diseno = p.diseno;
    for (int i = 0; i < CAJAS_HOJA; ++i) {
        const int caja = p.cajas[i];
        CajaHoja& c = h.cajas[i];
        c.existe = caja != SIN_CAJA;
        // A positive number is the photo the box takes: 3 means fotos[3]. Any other value except
        // SIN_CAJA gives a box that exists but is hidden, with no path.
        c.visible = caja > 0;
        if (caja > 0) c.ruta = fotos[caja];
    }
    return h;
}

void leer_fotos_hoja(HojaEscaparate& hoja)
{
    for (CajaHoja& c : hoja.cajas) {
        if (!c.existe || !c.visible || c.ruta.isEmpty()) continue;
        QString error;
        QSize tamano;
        {
            acceso_disco("lectura de imagen", c.ruta);
            QImageReader lector(c.ruta);
            // The size is asked for without decoding the picture. 4000 x 3000 becomes 2400 x 1800;
            // a smaller photo leaves tamano unset. The inner block closes the file before
            // leer_imagen opens it.
            const QSize s = lector.size();
            if (s.isValid() && std::max(s.width(), s.height()) > LADO_MAXIMO_FOTO)
                tamano = s.scaled(LADO_MAXIMO_FOTO, LADO_MAXIMO_FOTO, Qt::KeepAspectRatio);
        }
        c.imagen = leer_imagen(c.ruta, tamano, &error);
        // One unreadable photo abandons the whole sheet; the path goes into the message so the
        // user can find it.
        if (c.imagen.isNull()) throw ErrorBD(error + QStringLiteral(" (") + c.ruta + u')');
    }
}

bool generar_hoja_escaparate(qint64 id_casa, const QString& plantilla, const std::array<QString, 7>& fotos,
                             QWidget* padre)
{
    if (fotos[1].isEmpty()) {
        mensaje(traducir(QStringLiteral("Como minimo debe indicar una imagen para generar la ficha.")),
                Botones::Aceptar, Icono::Critico);
        return false;
    }
    if (plantilla.isEmpty()) {
        mensaje(traducir(QStringLiteral("Selecciona una plantilla")), Botones::Aceptar, Icono::Critico);
        return false;
    }
    // A name typed by hand that is none of the fourteen prints nothing, and says nothing.
    const PlantillaEscaparate* p = plantilla_por_nombre(plantilla);
    if (!p) return false;
    if (id_casa <= 0) {
        mensaje(traducir(QStringLiteral("Debe indicar una vivienda.")), Botones::Aceptar, Icono::Critico);
        return false;
    }
    const MostrarHojaEscaparate mostrar = diseno_escaparate(p->diseno);
    HojaEscaparate hoja = preparar_hoja_escaparate(*p, id_casa, fotos);
    try {
        preparar_entorno_informes();
        leer_fotos_hoja(hoja);
    } catch (const ErrorBD& e) {
        mensaje(traducir(QStringLiteral("Ocurrio un Error:")) + u' ' + e.descripcion());
        return false;
    }
    // Reached only with every needed picture in memory, so no half-filled sheet is shown.
    mostrar(hoja, padre);
    return true;
}

} // namespace velmora
