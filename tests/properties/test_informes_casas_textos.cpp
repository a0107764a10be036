// Every caption of the property reports shows whole with the fonts installed.
#include "properties/informes_casas.h"
#include "support/entorno.h"

#include <QFontMetricsF>
#include <QRegularExpression>

using namespace velmora;

namespace {

class TextosInformesCasas : public prueba::EntornoPrueba {};

TEST_F(TextosInformesCasas, CadaEpigrafeCabeEnSuMarco)
{
    const std::pair<const char*, Informe> informes[] = {{"DataReport_Casa", DataReport_Casa()},
                                                        {"DataReport_Listado_Casas", DataReport_Listado_Casas()}};
    static const QRegularExpression rayas(QStringLiteral("_+"));
    static const QRegularExpression rayas_finales(QStringLiteral("_+$"));
    for (const auto& [nombre, informe] : informes) {
        const Maquetacion m = informe.maquetar();
        int epigrafes = 0;
        for (const Pieza& p : m.piezas) {
            if (p.control.tipo != TipoControl::Etiqueta || p.control.texto.trimmed().isEmpty()) continue;
            ++epigrafes;
            const std::string donde = std::string(nombre) + " " + p.control.nombre.toStdString() + ": "
                                      + p.control.texto.toStdString();
            // Nothing cut at the sides but the underscores drawn to fill the line to
            // its end, and no word left out at the bottom.
            const QFontMetricsF medida(fuente_qt(p.control.fuente.value_or(informe.fuente)));
            for (const LineaColocada& l : p.lineas) {
                const QString escrito = QString(l.texto).remove(rayas_finales);
                EXPECT_GE(l.origen.x(), p.caja.left() - 1) << donde;
                EXPECT_LE(l.origen.x() + medida.horizontalAdvance(escrito), p.caja.right() + 1) << donde;
            }
            EXPECT_EQ(p.texto().remove(rayas).simplified(), QString(p.control.texto).remove(rayas).simplified())
                << donde;
        }
        EXPECT_GT(epigrafes, 0) << nombre;
    }
}

} // namespace
