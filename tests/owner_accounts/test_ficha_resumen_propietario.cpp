// The property history screen driven offscreen: a property handed over by id writes its
// six pages, the icons switch them, a page prints through the preview and opens on the desktop.
#include "core/navegador_paginas.h"
#include "core/registro_pantallas.h"
#include "data/traspasos_casas.h"
#include "owner_accounts/cuentas_servicios.h"
#include "owner_accounts/ficha_resumen_propietario.h"
#include "properties/casas_servicios.h"
#include "support/entorno.h"
#include "support/fallos.h"
#include "support/filas.h"
#include "support/hoja_pdf.h"
#include "support/pulsar.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class ResumenPropietario : public EntornoPrueba {
protected:
    qint64 casa = 0, gemela = 0;

    void SetUp() override
    {
        EntornoPrueba::SetUp();
        casa = nueva_casa("R1", "Calle Sol 1");
        gemela = nueva_casa({{"referencia", "R2"}, {"direccion_casa", "Calle Sol 1"}, {"nombre", "Eva <b>"}});
        nuevo_recibo_propietario(gemela, "Marzo", "2026");
        registrar_pantallas_cuentas();
    }
    void TearDown() override
    {
        delete ranura_pantalla<Ficha_Resumen_Propietario>().data();
        EntornoPrueba::TearDown();
    }
};

TEST_F(ResumenPropietario, LaCasaEntregadaEscribeSusSeisPaginas)
{
    preseleccionar_casa(gemela, "Calle Sol 1");
    Ficha_Resumen_Propietario& f = pantalla<Ficha_Resumen_Propietario>();
    f.show();
    EXPECT_EQ(f.id_casa(), gemela);                                // by id: the second of two same-address properties
    EXPECT_TRUE(g_casas.direccion_casa_preseleccionada.isEmpty()); // taken once
    EXPECT_EQ(g_casas.id_casa_seleccionada, QString::number(gemela));
    for (PaginaHistorial p : paginas_historial)
        EXPECT_TRUE(QFile::exists(ruta("plantillas/" + QString::number(gemela) + sufijo_pagina(p))));
    EXPECT_TRUE(QFile::exists(ruta("plantillas/plantilla.html")));
    EXPECT_TRUE(f.Frame_Iconos->isVisible());
    EXPECT_TRUE(f.Picture_Ver_Casa->isVisible());
    for (auto& p : f.paginas) EXPECT_FALSE(p.marco->isVisible());

    auto& propietario = f.pagina(PaginaHistorial::Propietario);
    ASSERT_TRUE(pulsar(propietario.icono));
    EXPECT_TRUE(propietario.marco->isVisible());
    EXPECT_FALSE(f.pagina(PaginaHistorial::Gastos).marco->isVisible());
    EXPECT_TRUE(propietario.navegador->toPlainText().contains("Eva <b>")); // shown as text, not markup
    EXPECT_TRUE(propietario.navegador->toPlainText().contains("Recibos Emitidos al Propietario"));

    ASSERT_TRUE(pulsar(propietario.imprimir));
    ASSERT_EQ(impresion.pdfs.size(), 1);
    EXPECT_TRUE(texto_pdf(impresion.pdfs[0]).contains("Recibos Emitidos al Propietario"));

    ASSERT_TRUE(pulsar(propietario.word));
    ASSERT_EQ(escritorio.abiertos.size(), 1);
    EXPECT_TRUE(escritorio.abiertos[0].endsWith(QString::number(gemela) + "-propietario.html"));

    // Another property chosen from the list: the open page shows its history.
    ASSERT_TRUE(escoger(f.Combo_Casa, f.Combo_Casa->findData(casa)));
    EXPECT_EQ(f.id_casa(), casa);
    EXPECT_TRUE(propietario.marco->isVisible());
    EXPECT_FALSE(propietario.navegador->toPlainText().contains("Recibos Emitidos al Propietario"));
    // The same property again after a new payment, its page hidden meanwhile: shown anew.
    ASSERT_TRUE(pulsar(f.pagina(PaginaHistorial::Varios).icono));
    nuevo_recibo_propietario(casa, "Abril", "2026");
    ASSERT_TRUE(escoger(f.Combo_Casa, f.Combo_Casa->findData(casa)));
    ASSERT_TRUE(pulsar(propietario.icono));
    EXPECT_TRUE(propietario.navegador->toPlainText().contains("Abril"));
    EXPECT_TRUE(mensajes.vistos.empty());
}

TEST_F(ResumenPropietario, LaCarpetaDeLasPlantillasDeWordSirveAunqueSeEscribaDistinto)
{
    ASSERT_TRUE(QDir().mkpath(ruta("Plantillas")));
    escribir_fichero("Plantillas/recibo.doc", "{\\rtf1 x}");
    Ficha_Resumen_Propietario& f = pantalla<Ficha_Resumen_Propietario>();
    f.show();
    ASSERT_TRUE(escoger(f.Combo_Casa, f.Combo_Casa->findData(casa)));
    EXPECT_TRUE(QFile::exists(ruta("Plantillas/" + QString::number(casa) + "-varios.html")));
    EXPECT_TRUE(QFile::exists(ruta("Plantillas/recibo.doc")));
    // One folder: no second "plantillas" beside the Word templates' one.
    EXPECT_FALSE(QDir(carpeta.path()).entryList(QDir::Dirs).contains("plantillas"));
}

// A full disk while the pages are written anew: no page is cut or emptied, one message
// gives the cause, and no page shows what it did not write for this property.
TEST_F(ResumenPropietario, UnDiscoLlenoDejaLasPaginasComoEstabanYLoDiceUnaVez)
{
    Ficha_Resumen_Propietario& f = pantalla<Ficha_Resumen_Propietario>();
    f.show();
    ASSERT_TRUE(escoger(f.Combo_Casa, f.Combo_Casa->findData(gemela)));
    auto& propietario = f.pagina(PaginaHistorial::Propietario);
    ASSERT_TRUE(pulsar(propietario.icono));
    const QString carpeta_paginas = ruta("plantillas");
    const QStringList ficheros_antes = QDir(carpeta_paginas).entryList(QDir::Files);
    QByteArrayList antes;
    for (PaginaHistorial p : paginas_historial)
        antes << leer_fichero("plantillas/" + QString::number(gemela) + sufijo_pagina(p));
    nuevo_recibo_propietario(gemela, "Abril", "2026"); // the pages have something new to write
    // The pages that print: "Imprimir Informe" offered on each.
    const auto imprimibles = [&] {
        QStringList r;
        for (auto& p : f.paginas)
            if (p.imprimir && !p.imprimir->isHidden()) r << p.imprimir->objectName();
        return r;
    };
    const QStringList todas = imprimibles();
    ASSERT_EQ(todas.size(), 3);
    {
        DiscoLleno lleno(100); // smaller than any page
        ASSERT_TRUE(escoger(f.Combo_Casa, f.Combo_Casa->findData(gemela)));
        // Its earlier pages stay on show, and print.
        EXPECT_EQ(imprimibles(), todas);
        // A property never shown: its pages are not made, empty or otherwise, and the
        // blank page in their place offers nothing to print.
        ASSERT_TRUE(escoger(f.Combo_Casa, f.Combo_Casa->findData(casa)));
        EXPECT_EQ(imprimibles(), QStringList());
        EXPECT_FALSE(propietario.imprimir->isVisible());
    }
    int i = 0;
    for (PaginaHistorial p : paginas_historial)
        EXPECT_EQ(leer_fichero("plantillas/" + QString::number(gemela) + sufijo_pagina(p)), antes[i++])
            << sufijo_pagina(p).toStdString();
    EXPECT_EQ(QDir(carpeta_paginas).entryList(QDir::Files), ficheros_antes); // no half-written file left
    // One per choice, not one per page.
    ASSERT_EQ(mensajes.vistos.size(), 2u);
    for (const MensajeVisto& m : mensajes.vistos) {
        EXPECT_TRUE(m.texto.startsWith("Ocurrió un Error: ")) << m.texto.toStdString();
        EXPECT_TRUE(m.texto.contains("No queda espacio en el disco")) << m.texto.toStdString();
        EXPECT_EQ(m.icono, Icono::Critico);
    }
    EXPECT_TRUE(mensajes.vistos[0].texto.contains(QString::number(gemela) + "-propietario.html"));
    // The page on show: the other property's old page gives way to the blank one.
    EXPECT_FALSE(propietario.navegador->toPlainText().contains("Datos del Propietario"));
    // Room again: the same choice writes the new pages.
    ASSERT_TRUE(escoger(f.Combo_Casa, f.Combo_Casa->findData(gemela)));
    EXPECT_TRUE(propietario.navegador->toPlainText().contains("Abril"));
    EXPECT_EQ(mensajes.vistos.size(), 2u);
    EXPECT_EQ(imprimibles(), todas);
    ASSERT_TRUE(pulsar(propietario.imprimir));
    ASSERT_EQ(impresion.pdfs.size(), 1);
    EXPECT_TRUE(texto_pdf(impresion.pdfs[0]).contains("Abril"));
}

// A list printed over several sheets has its header row at the top of every sheet.
TEST_F(ResumenPropietario, LaCabeceraDeUnaListaLargaSeRepiteEnCadaHoja)
{
    {
        Transaccion t(conexion());
        for (int i = 0; i < 120; ++i) {
            nuevo_recibo_propietario(gemela, "Marzo", QString::number(1900 + i));
            conexion().insertar("recibos_clientes", {{"id_casa", gemela},
                                                     {"nombre", "Ana"},
                                                     {"mes", "Marzo"},
                                                     {"año", QString::number(1900 + i)},
                                                     {"importe", 500.0}});
            conexion().insertar("gastos_generales", {{"id_casa", gemela},
                                                     {"id_cliente", 0},
                                                     {"fecha", QDate(2026, 1, 1).addDays(i)},
                                                     {"titulo", "Pintura"},
                                                     {"concepto", "Salón"},
                                                     {"precio", 80.0}});
        }
        t.confirmar();
    }
    Ficha_Resumen_Propietario& f = pantalla<Ficha_Resumen_Propietario>();
    f.show();
    ASSERT_TRUE(escoger(f.Combo_Casa, f.Combo_Casa->findData(gemela)));
    const struct {
        PaginaHistorial pagina;
        QString cabecera;
    } casos[] = {
        {PaginaHistorial::Propietario, "Mes Año Importe Pago Luz Pago Agua Otros Pagos Comision Fianza Total"},
        {PaginaHistorial::Cliente, "Cliente Mes Año Importe Pago Luz"},
        {PaginaHistorial::Gastos, "Cliente Fecha Titulo Concepto Pagado Precio"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(sufijo_pagina(c.pagina).toStdString());
        auto& p = f.pagina(c.pagina);
        ASSERT_TRUE(pulsar(p.icono));
        ASSERT_TRUE(pulsar(p.imprimir));
        const DocumentoPdf pdf = leer_pdf(impresion.pdfs.last());
        ASSERT_GE(pdf.hojas, 2);
        for (int h = 1; h <= pdf.hojas; ++h) {
            const QVector<LineaPdf> cabeceras = pdf.con(c.cabecera, h);
            ASSERT_EQ(cabeceras.size(), 1) << "hoja " << h;
            // Over the sheet's rows: on later sheets, its first line.
            if (h > 1) {
                EXPECT_EQ(pdf.lineas(h).first().texto, cabeceras[0].texto) << "hoja " << h;
            }
        }
    }
}

} // namespace
