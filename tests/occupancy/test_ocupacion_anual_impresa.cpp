// The yearly occupancy grid's page as it reaches the sheet: printed through Visor and
// read back, each address whole and each month's colour on its own row.
#include "core/visor.h"
#include "data/meses.h"
#include "data/paleta.h"
#include "occupancy/ocupacion_anual_datos.h"
#include "support/entorno.h"
#include "support/hoja_pdf.h"
#include "support/pulsar.h"

#include <QMap>

#include <gtest/gtest.h>

namespace velmora {
namespace {

class OcupacionAnualImpresa : public prueba::EntornoPrueba {
protected:
    OcupacionAnualImpresa() { con_base_datos = false; }
};

// Row `i` (from 1): its address, held whole by its number, and its marks: the whole
// month (i - 1) % 12 + 1 rented, the month after free, two months after the end of
// a rental of an earlier year.
int mes_alquilado(int i) { return (i - 1) % 12 + 1; }
int mes_siguiente(int i) { return mes_alquilado(i) % 12 + 1; }
int mes_fin(int i) { return mes_siguiente(i) % 12 + 1; }

TEST_F(OcupacionAnualImpresa, CadaDireccionEnteraYCadaMesConSuColorEnSuFila)
{
    establecer_paleta();
    const int filas = 70;
    QVector<FilaAnual> grid;
    for (int i = 1; i <= filas; ++i) {
        FilaAnual f;
        f.desde = QDate(2021, 1, 20);
        f.direccion = QStringLiteral("Calle Mayor %1, Urbanización Las Palmeras del Mediterráneo").arg(i);
        f.marcas[mes_alquilado(i)] = MarcaMes::MesEntero;
        f.marcas[mes_fin(i)] = MarcaMes::InicioTarde; // "---------2021"
        grid << f;
    }
    PaginaTabla vista;
    const QString pagina = pagina_ocupacion_anual(grid, {}, &vista);
    escribir_visor(pagina, std::move(vista));
    modal.pasos.push_back([](QDialog& d) {
        prueba::pulsar(dynamic_cast<Visor&>(d).Picture_Imprimir);
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(mostrar_visor());
    ASSERT_EQ(impresion.pdfs.size(), 1);
    const prueba::DocumentoPdf pdf = prueba::leer_pdf(impresion.pdfs[0]);
    ASSERT_GE(pdf.hojas, 2);

    const QString lineas = pdf.texto_lineas();
    for (int i = 1; i <= filas; ++i)
        EXPECT_TRUE(lineas.contains(QStringLiteral(" Mayor %1, Urbanización ").arg(i))) << i;
    for (const char* palabra : {"Calle", "Las", "Palmeras", "del", "Mediterráneo"})
        EXPECT_EQ(pdf.texto_lineas().count(u' ' + QString::fromUtf8(palabra) + u' '), filas) << palabra;
    EXPECT_EQ(lineas.count(QStringLiteral(" --2021 ")), filas);
    EXPECT_EQ(pdf.solapes(), "");
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(lineas.count(u' ' + nombre_mes(m) + u' '), pdf.hojas) << m;

    // The colour in the middle of the row's address line, under a month's header.
    QMap<int, QImage> hojas;
    const auto color = [&](int i, int mes) -> QColor {
        const prueba::PalabraPdf* numero = pdf.palabra(QStringLiteral("%1,").arg(i));
        if (!numero) return {};
        const prueba::PalabraPdf* cabecera = pdf.palabra(nombre_mes(mes), numero->hoja);
        if (!cabecera) return {};
        if (!hojas.contains(numero->hoja))
            hojas[numero->hoja] = prueba::imagen_hoja_pdf(impresion.pdfs[0], numero->hoja);
        return QColor(
            hojas[numero->hoja].pixel(QPointF(cabecera->caja.center().x(), numero->caja.center().y()).toPoint()));
    };
    const auto cerca = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3
               && std::abs(a.blue() - b.blue()) <= 3;
    };
    const QColor marca(0x66, 0x9A, 0xCF);
    // The first rows, rows further down the first sheet, the first and later rows of the next.
    const int primera_de_la_segunda = [&] {
        for (int i = 1; i <= filas; ++i)
            if (const prueba::PalabraPdf* p = pdf.palabra(QStringLiteral("%1,").arg(i)); p && p->hoja == 2) return i;
        return 0;
    }();
    ASSERT_GT(primera_de_la_segunda, 3);
    for (const int i : {1, 2, 3, primera_de_la_segunda - 1, primera_de_la_segunda, primera_de_la_segunda + 1,
                        primera_de_la_segunda + 2, filas}) {
        EXPECT_TRUE(cerca(color(i, mes_alquilado(i)), marca))
            << "fila " << i << ": " << color(i, mes_alquilado(i)).name().toStdString();
        EXPECT_TRUE(cerca(color(i, mes_siguiente(i)), Qt::white))
            << "fila " << i << ": " << color(i, mes_siguiente(i)).name().toStdString();
    }
}

} // namespace
} // namespace velmora
