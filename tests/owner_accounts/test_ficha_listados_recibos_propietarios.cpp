// The owner payments list driven offscreen: its presets, filters, row actions, page and export.
#include "core/lista.h"
#include "core/registro_pantallas.h"
#include "data/ajustes_programa.h"
#include "data/meses.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_listados.h"
#include "owner_accounts/cuentas_servicios.h"
#include "owner_accounts/ficha_listados_recibos_propietarios.h"
#include "properties/casas_servicios.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QFrame>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include <utility>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class ListadoPagosPropietarios : public EntornoPrueba {
protected:
    qint64 casa = 0, gemela = 0, retirada = 0;
    QString mes, anio;

    void SetUp() override
    {
        EntornoPrueba::SetUp();
        g_ajustes.simbolo_moneda = "€";
        casa = nueva_casa({{"referencia", "R1"}, {"direccion_casa", "Calle Sol 1"}, {"nombre", "Ana"}});
        gemela = nueva_casa({{"referencia", "R2"}, {"direccion_casa", "Calle Sol 1"}, {"nombre", "Eva"}});
        retirada = nueva_casa({{"referencia", "R3"}, {"direccion_casa", "Calle Vieja"}, {"estado", "Borrado"}});
        mes = mes_actual();
        anio = QString::number(QDate::currentDate().year());
        registrar_pantallas_cuentas();
    }
    void TearDown() override
    {
        delete ranura_pantalla<Ficha_Listados_Recibos_Propietarios>().data();
        EntornoPrueba::TearDown();
    }
    qint64 pago(qint64 c, const QString& m, const QString& a, bool pagado, double total = 450.5)
    {
        return conexion()
            .insertar("recibos_propietarios",
                      {{"id_casa", c}, {"mes", m}, {"año", a}, {"pagado", pagado ? -1 : 0}, {"total", total}})
            .id;
    }
    static QVector<qint64> ids(GridLista* g)
    {
        QVector<qint64> r;
        for (int i = 0; i < g->filas(); ++i)
            if (g->id(i)) r << g->id(i);
        return r;
    }
};

TEST_F(ListadoPagosPropietarios, AbreEnElMesActualYFiltra)
{
    const qint64 a = pago(casa, mes, anio, true, 1234.5);
    const qint64 b = pago(gemela, mes, anio, false);
    const qint64 c = pago(casa, "Todos", "1999", false); // a month named like the option still filters by year
    Ficha_Listados_Recibos_Propietarios& f = pantalla<Ficha_Listados_Recibos_Propietarios>();
    f.show();
    EXPECT_EQ(ids(f.grid_pagos), (QVector<qint64>{a, b}));
    EXPECT_EQ(f.Combo_Mes->currentText(), mes);
    EXPECT_EQ(f.Combo_Años->currentText(), anio);
    EXPECT_EQ(f.grid_pagos->texto(0, PagoPropImporte), "1234,5 €");
    EXPECT_EQ(f.grid_pagos->texto(1, PagoPropEstado), "Pendiente");
    // "Pendiente" bold on the delete colour; a header click re-stripes it but it stays bold.
    const auto negrita = [&](int fila, int columna) {
        return f.grid_pagos->model()->index(fila, columna).data(Qt::FontRole).value<QFont>().bold();
    };
    EXPECT_TRUE(negrita(1, PagoPropEstado));
    EXPECT_FALSE(negrita(0, PagoPropEstado));
    EXPECT_FALSE(negrita(1, PagoPropImporte));
    EXPECT_EQ(f.grid_pagos->modelo()->color(1, PagoPropEstado), color_de(g_paleta.color_borrar));
    ASSERT_TRUE(pulsar_cabecera(f.grid_pagos, PagoPropEstado));
    const int pendiente = f.grid_pagos->modelo()->fila_de_id(b);
    EXPECT_TRUE(negrita(pendiente, PagoPropEstado));
    EXPECT_FALSE(negrita(f.grid_pagos->modelo()->fila_de_id(a), PagoPropEstado));
    EXPECT_FALSE(f.Frame_Opciones->isVisible());
    // Only active properties are offered.
    EXPECT_EQ(f.Combo_Casas->findData(retirada), -1);

    ASSERT_TRUE(pulsar(f.Command_Pendientes));
    EXPECT_EQ(ids(f.grid_pagos), QVector<qint64>{b});
    ASSERT_TRUE(pulsar(f.Command_Pagados));
    EXPECT_EQ(ids(f.grid_pagos), QVector<qint64>{a});

    // The second of two same-address properties, chosen by its item: its payments alone.
    ASSERT_TRUE(escoger(f.Combo_Mes, "Todos"));
    ASSERT_TRUE(escoger(f.Combo_Casas, f.Combo_Casas->findData(gemela)));
    EXPECT_EQ(ids(f.grid_pagos), QVector<qint64>{b});

    ASSERT_TRUE(pulsar(&f, QStringLiteral("Actualizar_Listado")));
    EXPECT_EQ(ids(f.grid_pagos), (QVector<qint64>{a, b, c}));

    // An empty month: the heading and one empty row.
    f.Combo_Años->setEditText("O'1800");
    ASSERT_TRUE(pulsar(f.Command_Pagados));
    EXPECT_EQ(f.grid_pagos->filas(), 1);
    EXPECT_TRUE(ids(f.grid_pagos).isEmpty());
    EXPECT_TRUE(mensajes.vistos.empty());
}

TEST_F(ListadoPagosPropietarios, ElPresetDeLaListaDeCasasMuestraTodosSusPagos)
{
    const qint64 a = pago(casa, "Enero", "2020", true);
    pago(gemela, mes, anio, false);
    const qint64 c = pago(casa, mes, anio, false);
    g_listados.sql_listado.tipo = PresetListado::Tipo::PagosPropietarioDeCasa;
    g_listados.sql_listado.id = QString::number(casa);
    preseleccionar_casa(casa, "Calle Sol 1");
    Ficha_Listados_Recibos_Propietarios& f = pantalla<Ficha_Listados_Recibos_Propietarios>();
    f.show();
    EXPECT_EQ(ids(f.grid_pagos), (QVector<qint64>{a, c}));
    EXPECT_EQ(f.Combo_Mes->currentText(), "");
    EXPECT_EQ(f.Combo_Años->currentText(), "");
    EXPECT_EQ(f.Combo_Casas->currentData().toLongLong(), casa);    // by id, not the shared address
    EXPECT_TRUE(g_casas.direccion_casa_preseleccionada.isEmpty()); // taken once
}

// The list is filtered again when the user chooses in one of its boxes, never when the
// screen itself sets a box: the preset of a withdrawn property keeps its payments on show
// while the boxes are emptied, and boxes set by the program leave the list as it is.
TEST_F(ListadoPagosPropietarios, SoloLaEleccionDelUsuarioVuelveAFiltrarLaLista)
{
    const qint64 a = pago(casa, mes, anio, true);
    const qint64 b = pago(gemela, mes, anio, false);
    const qint64 c = pago(casa, "Enero", "2020", false);
    const qint64 r = pago(retirada, "Enero", "2020", true);
    g_listados.sql_listado.tipo = PresetListado::Tipo::PagosPropietarioDeCasa;
    g_listados.sql_listado.id = QString::number(retirada);
    preseleccionar_casa(retirada, "Calle Vieja");
    {
        Ficha_Listados_Recibos_Propietarios& f = pantalla<Ficha_Listados_Recibos_Propietarios>();
        f.show();
        EXPECT_EQ(ids(f.grid_pagos), QVector<qint64>{r});
        EXPECT_EQ(f.Combo_Mes->currentText(), "");
        EXPECT_EQ(f.Combo_Años->currentText(), "");
        delete &f;
    }
    g_listados.sql_listado.vaciar();
    Ficha_Listados_Recibos_Propietarios& f = pantalla<Ficha_Listados_Recibos_Propietarios>();
    f.show();
    ASSERT_EQ(ids(f.grid_pagos), (QVector<qint64>{a, b}));
    f.Combo_Casas->setCurrentIndex(f.Combo_Casas->findData(casa));
    f.Combo_Mes->setCurrentIndex(f.Combo_Mes->findText("Enero"));
    f.Combo_Años->setCurrentIndex(f.Combo_Años->findText("2020"));
    EXPECT_EQ(ids(f.grid_pagos), (QVector<qint64>{a, b}));
    // The user's choice of the year box filters by all three.
    ASSERT_TRUE(escoger(f.Combo_Años, "2020"));
    EXPECT_EQ(ids(f.grid_pagos), QVector<qint64>{c});
    EXPECT_TRUE(mensajes.vistos.empty());
}

TEST_F(ListadoPagosPropietarios, LasAccionesDeLaFilaActuanSobreSuPago)
{
    pago(casa, mes, anio, true);
    {
        // Without the payment screen, opening and printing the payment wait for it.
        PantallaSustituta sin_pagos("Ficha_Recibos_Propietarios");
        Ficha_Listados_Recibos_Propietarios& f = pantalla<Ficha_Listados_Recibos_Propietarios>();
        f.show();
        ASSERT_TRUE(pulsar_celda(f.grid_pagos, 0, PagoPropReferencia));
        EXPECT_TRUE(f.Frame_Opciones->isVisible());
        EXPECT_FALSE(f.Picture_Modificar->isEnabled());
        EXPECT_FALSE(f.Picture_Ver_Recibo->isEnabled());
        delete ranura_pantalla<Ficha_Listados_Recibos_Propietarios>().data();
    }

    registrar_pantalla("Ficha_Recibos_Propietarios", [](QWidget*) {});
    Ficha_Listados_Recibos_Propietarios& g = pantalla<Ficha_Listados_Recibos_Propietarios>();
    g.show();
    ASSERT_TRUE(pulsar_celda(g.grid_pagos, 0, PagoPropReferencia));
    ASSERT_TRUE(pulsar(g.Picture_Ver_Recibo));
    // The owner receipt of the row's payment, in the preview.
    ASSERT_EQ(impresion.pdfs.size(), 1);
    EXPECT_EQ(impresion.titulos[0], "Recibos Propietarios");
    EXPECT_TRUE(texto_pdf(impresion.pdfs[0]).contains("450,50"));
    // The property's current rental: none.
    ASSERT_TRUE(pulsar(g.Picture_Ver_Alquiler));
    EXPECT_EQ(mensajes.textos(), QStringList{"La Vivienda no esta Alquilada"});
}

TEST_F(ListadoPagosPropietarios, LaPaginaYLaHojaLlevanLasColumnasVisibles)
{
    pago(casa, mes, anio, false, 99.0);
    Ficha_Listados_Recibos_Propietarios& f = pantalla<Ficha_Listados_Recibos_Propietarios>();
    f.show();
    ASSERT_TRUE(pulsar(f.Picture_Imprimir));
    const QString pagina = QString::fromUtf8(leer_fichero("visor.html"));
    EXPECT_TRUE(pagina.contains("Listado de Pagos a Propietarios"));
    EXPECT_TRUE(pagina.contains("<b>Referencia</b>"));
    EXPECT_TRUE(pagina.contains("99 €"));
    EXPECT_TRUE(pagina.contains("Pendiente"));
    EXPECT_FALSE(pagina.contains("Plantilla"));
    ASSERT_TRUE(pulsar(&f, QStringLiteral("Exportar_Excel")));
    ASSERT_EQ(escritorio.abiertos.size(), 1);
    EXPECT_TRUE(escritorio.abiertos[0].endsWith(".xlsx"));
    // The amount goes into the sheet as a number the spreadsheet can add up (G2), not
    // as the list's text with its currency.
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) return;
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), escritorio.abiertos[0], QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_TRUE(unzip.waitForFinished(20000));
    const QString hoja = QString::fromUtf8(unzip.readAllStandardOutput());
    const auto c = QRegularExpression(QStringLiteral("<c r=\"G2\"([^>]*)><v>([^<]*)</v></c>")).match(hoja);
    ASSERT_TRUE(c.hasMatch()) << hoja.toStdString();
    EXPECT_FALSE(c.captured(1).contains("t=\"s\"")) << c.captured(0).toStdString();
    EXPECT_DOUBLE_EQ(c.captured(2).toDouble(), 99.0);
}

// The screen waits disabled while its page is written and shown: a press meanwhile
// opens no second preview.
TEST_F(ListadoPagosPropietarios, LaPantallaEsperaMientrasSeEscribeSuPagina)
{
    pago(casa, mes, anio, false, 99.0);
    pago(gemela, mes, anio, true, 10.0);
    Ficha_Listados_Recibos_Propietarios& f = pantalla<Ficha_Listados_Recibos_Propietarios>();
    f.show();
    QVector<bool> habilitada;
    bool pulsada = false;
    QObject::connect(f.ProgressBar1, &QProgressBar::valueChanged, &f, [&] {
        habilitada << f.isEnabled();
        if (!std::exchange(pulsada, true)) QTest::mouseClick(f.Picture_Imprimir, Qt::LeftButton);
    });
    bool habilitada_al_mostrar = true;
    modal.pasos.push_back([&](QDialog&) {
        habilitada_al_mostrar = f.isEnabled();
        return 0;
    });
    ASSERT_TRUE(pulsar(f.Picture_Imprimir));
    EXPECT_EQ(modal.clases(), QStringList{"Visor"});
    EXPECT_TRUE(pulsada);
    EXPECT_FALSE(habilitada.contains(true));
    EXPECT_FALSE(habilitada_al_mostrar);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_FALSE(f.ProgressBar1->isVisible());
}

// The page is the list shown: after "Mostrar Todos" the month box still holds this
// month as typed text; the focus leaving it (a click on a row) re-filters nothing,
// and the print holds every payment.
TEST_F(ListadoPagosPropietarios, MostrarTodosSigueAlSalirDelMesYSeImprimeEntero)
{
    const QString otro = mes == "Enero" ? "Febrero" : "Enero";
    const QVector<qint64> todos = {pago(casa, mes, anio, true, 101), pago(gemela, otro, anio, false, 202),
                                   pago(casa, otro, "2020", false, 303)};
    const auto ordenados = [](QVector<qint64> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    Ficha_Listados_Recibos_Propietarios& f = pantalla<Ficha_Listados_Recibos_Propietarios>();
    ASSERT_TRUE(activar_ventana(&f));
    EXPECT_EQ(ids(f.grid_pagos), QVector<qint64>{todos[0]});
    ASSERT_TRUE(pulsar(f.Combo_Mes)); // the user is in the month box
    ASSERT_TRUE(f.Combo_Mes->hasFocus());
    ASSERT_TRUE(pulsar(&f, QStringLiteral("Actualizar_Listado")));
    EXPECT_EQ(ordenados(ids(f.grid_pagos)), todos);

    ASSERT_TRUE(pulsar_celda(f.grid_pagos, 0, PagoPropReferencia));
    EXPECT_FALSE(f.Combo_Mes->hasFocus());
    EXPECT_EQ(ordenados(ids(f.grid_pagos)), todos);
    EXPECT_EQ(f.Combo_Mes->currentText(), mes);
    ASSERT_TRUE(pulsar(f.Picture_Imprimir));
    const QString pagina = QString::fromUtf8(leer_fichero("visor.html"));
    for (const char* importe : {"101 €", "202 €", "303 €"})
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(importe))) << importe;
    EXPECT_EQ(ordenados(ids(f.grid_pagos)), todos);
    EXPECT_TRUE(mensajes.vistos.empty());
}

// More payments than the first part of the fill: "Pendiente" is bold on the delete
// colour in every row, the rows read later and those read at once alike; a header
// click then re-stripes it and leaves it bold.
TEST_F(ListadoPagosPropietarios, PendienteLlevaSuColorEnTodasLasFilas)
{
    establecer_paleta();
    const QColor borrar = color_de(g_paleta.color_borrar), impar = color_de(g_paleta.color_fila_impar),
                 par = color_de(g_paleta.color_resalte);
    ASSERT_NE(borrar, impar);
    ASSERT_NE(borrar, par);
    for (int i = 0; i < 400; ++i) pago(i % 2 ? casa : gemela, mes, anio, i % 3 != 0);
    Ficha_Listados_Recibos_Propietarios& f = pantalla<Ficha_Listados_Recibos_Propietarios>();
    f.show();
    ModeloLista* m = f.grid_pagos->modelo();
    EXPECT_LT(m->filas(), 400); // the rest comes in idle time
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->filas() == 400 && !m->pendiente(); }, 20000));
    const auto negrita = [&](int fila) {
        return m->index(fila, PagoPropEstado).data(Qt::FontRole).value<QFont>().bold();
    };
    int pendientes = 0;
    for (int fila = 0; fila < 400; ++fila) {
        const QColor raya = fila % 2 ? par : impar;
        if (m->texto(fila, PagoPropEstado) == "Pendiente") {
            ++pendientes;
            EXPECT_EQ(m->color(fila, PagoPropEstado), borrar) << fila;
            EXPECT_TRUE(negrita(fila)) << fila;
        } else {
            EXPECT_EQ(m->color(fila, PagoPropEstado), raya) << fila;
            EXPECT_FALSE(negrita(fila)) << fila;
        }
        EXPECT_EQ(m->color(fila, PagoPropImporte), raya) << fila;
    }
    EXPECT_EQ(pendientes, 134);
    ASSERT_TRUE(pulsar_cabecera(f.grid_pagos, PagoPropEstado));
    for (int fila = 0; fila < 400; ++fila) {
        EXPECT_EQ(m->color(fila, PagoPropEstado), fila % 2 ? par : impar) << fila;
        EXPECT_EQ(negrita(fila), m->texto(fila, PagoPropEstado) == "Pendiente") << fila;
    }
}

// The export is the client list's: the year a number, the texts as shown.
TEST_F(ListadoPagosPropietarios, LaHojaLlevaElAnioComoNumero)
{
    if (QStandardPaths::findExecutable("unzip").isEmpty()) GTEST_SKIP() << "unzip is needed";
    pago(casa, mes, anio, false, 99.0);
    Ficha_Listados_Recibos_Propietarios& f = pantalla<Ficha_Listados_Recibos_Propietarios>();
    f.show();
    ASSERT_TRUE(pulsar(&f, QStringLiteral("Exportar_Excel")));
    ASSERT_EQ(escritorio.abiertos.size(), 1);
    const QString fichero = escritorio.abiertos[0];
    EXPECT_TRUE(fichero.startsWith(ruta("Exportaciones/Listado de Pagos a Propietarios "))) << fichero.toStdString();
    QProcess unzip;
    unzip.start("unzip", {"-p", fichero, "xl/worksheets/sheet1.xml"});
    ASSERT_TRUE(unzip.waitForFinished(20000));
    const QString hoja = QString::fromUtf8(unzip.readAllStandardOutput());
    // F2 holds the year: a number cell (no type attribute), not a text one.
    const QRegularExpression celda(QStringLiteral("<c r=\"F2\"([^>]*)><v>([^<]*)</v></c>"));
    const auto c = celda.match(hoja);
    ASSERT_TRUE(c.hasMatch()) << hoja.toStdString();
    EXPECT_FALSE(c.captured(1).contains("t=\"s\"")) << c.captured(0).toStdString();
    EXPECT_EQ(c.captured(2), anio);
}

TEST_F(ListadoPagosPropietarios, ElImporteSeVeEntero)
{
    pago(casa, mes, anio, false, 1975.25);
    Ficha_Listados_Recibos_Propietarios& f = pantalla<Ficha_Listados_Recibos_Propietarios>();
    f.show();
    const QString texto = f.grid_pagos->modelo()->texto(0, PagoPropImporte);
    EXPECT_EQ(texto, QString::fromUtf8("1975,25 €"));
    // Its column holds it with the cell margins to spare, so it is not elided.
    EXPECT_GT(f.grid_pagos->columnWidth(PagoPropImporte), f.grid_pagos->fontMetrics().horizontalAdvance(texto) + 4);
}

} // namespace
