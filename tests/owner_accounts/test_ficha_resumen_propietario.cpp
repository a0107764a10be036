// The property history screen driven offscreen: a property handed over by id writes its
// six pages, the icons switch them, a page prints through the preview and opens on the desktop.
#include "core/registro_pantallas.h"
#include "core/traspasos_casas.h"
#include "owner_accounts/cuentas_servicios.h"
#include "owner_accounts/ficha_resumen_propietario.h"
#include "properties/casas_servicios.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include <QComboBox>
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

} // namespace
