// The shop-window screen, pressed as the user presses it.
#include "core/registro_pantallas.h"
#include "core/registro_paradas.h"
#include "data/ajustes_programa.h"
#include "data/ini.h"
#include "data/rutas.h"
#include "data/traspasos_casas.h"
#include "properties/casas_servicios.h"
#include "shop_window/disenos_prueba.h"
#include "shop_window/escaparate_datos.h"
#include "shop_window/ficha_escaparate.h"
#include "support/entorno.h"
#include "support/fallos.h"
#include "support/filas.h"
#include "support/lista_tecleada.h"
#include "support/pulsar.h"
#include "support/separadores.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace velmora::prueba {
namespace {

// Waits (running the event loop, as the user's session does) until `hecho` holds.
bool esperar(const std::function<bool()>& hecho, int ms = 15000)
{
    QElapsedTimer t;
    t.start();
    while (!hecho()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

bool con_imagen(const QLabel* l) { return !l->pixmap().isNull(); }
QColor centro(const QLabel* l)
{
    const QImage i = l->pixmap().toImage();
    return i.pixelColor(i.width() / 2, i.height() / 2);
}

class FichaEscaparate : public EntornoPrueba {
protected:
    // `n` photos in the property's folder, named so that the folder's order is theirs.
    QStringList fotos(qint64 casa, int n, QColor color, QSize tamano = {64, 48})
    {
        QImage i(tamano, QImage::Format_RGB32);
        i.fill(color);
        QStringList r;
        const QString d = carpeta_fotos_casa(casa);
        QDir().mkpath(d);
        for (int k = 1; k <= n; ++k) {
            r << d + QStringLiteral("foto%1.jpg").arg(k, 2, 10, QLatin1Char('0'));
            EXPECT_TRUE(i.save(r.last(), "JPG"));
        }
        return r;
    }
    // Runs `cuerpo` on the screen opened as the main window opens it.
    void abrir(const std::function<void(Ficha_Escaparate&)>& cuerpo)
    {
        modal.pasos.push_back([&](QDialog& d) {
            cuerpo(static_cast<Ficha_Escaparate&>(d));
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Escaparate"), nullptr));
    }
    void elegir(Ficha_Escaparate& f, qint64 casa, bool esperar_fotos = true)
    {
        const int i = f.Combo_Casa->findData(casa);
        ASSERT_GE(i, 0);
        ASSERT_TRUE(escoger(f.Combo_Casa, i));
        if (esperar_fotos) {
            ASSERT_TRUE(esperar([&] { return !f.cargando_miniaturas(); }));
        }
    }
    // A double click of its own: the user's pause since the last one is longer than the
    // double-click time (closer, they would be one run of four clicks).
    bool doble_clic(QWidget* w)
    {
        QTest::lastMouseTimestamp += 2 * QTest::mouseDoubleClickInterval;
        QTest::mouseDClick(w, Qt::LeftButton, {}, w->rect().center());
        return w->isVisible();
    }
    void registrar_diseno()
    {
        seis.emplace(DisenoEscaparate::Apaisado6Fotos,
                     [this](const HojaEscaparate& h, QWidget*) { hojas.push_back(h); });
    }
    void TearDown() override
    {
        seis.reset();
        EntornoPrueba::TearDown();
    }
    std::optional<DisenoSustituto> seis;
    std::vector<HojaEscaparate> hojas;
};

TEST_F(FichaEscaparate, LasFotosDeLaCasaEnSusCeldasSeisHuecosYLaFicha)
{
    const qint64 otra = nueva_casa("R0", "Calle Sol 9");
    const qint64 casa = nueva_casa("R1", "Calle Mayor 1");
    conexion().ejecutar(QStringLiteral("update casas set estado = 'Baja' where id = ?"), {otra});
    const QStringList rutas = fotos(casa, 16, Qt::red);
    registrar_diseno();
    abrir([&](Ficha_Escaparate& f) {
        // Every property is listed, withdrawn ones too.
        EXPECT_EQ(f.Combo_Casa->count(), 2);
        EXPECT_FALSE(f.Picture_Casa->isVisible());
        // Before a property: a double click says so.
        doble_clic(f.Imagen[1]);
        EXPECT_EQ(mensajes.textos(), QStringList{"Debe indicar una vivienda."});

        elegir(f, casa);
        EXPECT_EQ(g_casas.id_casa_actual, QString::number(casa));
        EXPECT_TRUE(f.Picture_Casa->isVisible() && f.Picture_Fotos->isVisible());
        // The 16th photo skips the always-empty cell 0 into the third cell of row 3.
        for (int i = 1; i <= 16; ++i) EXPECT_TRUE(con_imagen(f.Imagen[i])) << i;
        EXPECT_FALSE(con_imagen(f.Imagen[0]));
        EXPECT_FALSE(con_imagen(f.Imagen[17]));
        EXPECT_GT(f.Imagen[16]->x(), f.Imagen[0]->x());
        EXPECT_EQ(f.Imagen[15]->y(), f.Imagen[16]->y());
        EXPECT_EQ(g_casas.fotos_vivienda[16], rutas[15]);
        // Read at the cell's size: shown as it is.
        EXPECT_EQ(f.Imagen[1]->pixmap().size(), f.Imagen[1]->contentsRect().size());

        // Empty cells change nothing; six double clicks fill the six slots, a seventh nothing.
        doble_clic(f.Imagen[0]);
        doble_clic(f.Imagen[20]);
        EXPECT_TRUE(g_casas.fotos_seleccionadas[1].isEmpty());
        for (int i : {3, 3, 1, 2, 5, 16, 4}) doble_clic(f.Imagen[i]);
        EXPECT_EQ(g_casas.fotos_seleccionadas[1], rutas[2]);
        EXPECT_EQ(g_casas.fotos_seleccionadas[2], rutas[2]); // the same photo twice
        EXPECT_EQ(g_casas.fotos_seleccionadas[6], rutas[15]);
        ASSERT_TRUE(esperar([&] { return con_imagen(f.Fotos[6]); }));
        EXPECT_EQ(mensajes.vistos.size(), 1u);

        ASSERT_TRUE(escoger(f.Combo_Plantillas, "Ficha Apaisada 6 Fotos"));
        ASSERT_TRUE(pulsar(f.Command_Generar_W));
        ASSERT_EQ(hojas.size(), 1u);
        EXPECT_EQ(hojas[0].id_casa, casa);
        EXPECT_EQ(hojas[0].cajas[6].ruta, rutas[15]);
        EXPECT_FALSE(hojas[0].cajas[6].imagen.isNull());

        // "Volver a Insertar" empties the six; the next double click fills slot 1 again.
        ASSERT_TRUE(pulsar(f.Command_Volver_Insertar));
        for (int k = 1; k <= 6; ++k) EXPECT_TRUE(g_casas.fotos_seleccionadas[k].isEmpty() && !con_imagen(f.Fotos[k]));
        ASSERT_TRUE(pulsar(f.Command_Generar_W));
        EXPECT_EQ(mensajes.ultimo().texto, "Como minimo debe indicar una imagen para generar la ficha.");
        doble_clic(f.Imagen[7]);
        EXPECT_EQ(g_casas.fotos_seleccionadas[1], rutas[6]);
        EXPECT_EQ(hojas.size(), 1u);
    });
    // The selection does not outlive the screen.
    EXPECT_TRUE(g_casas.fotos_seleccionadas[1].isEmpty());
    EXPECT_TRUE(g_casas.fotos_vivienda[1].isEmpty());
}

TEST_F(FichaEscaparate, OtraCasaElegidaMientrasCarganLasFotosDeLaPrimera)
{
    const qint64 grande = nueva_casa("R1", "Calle Mayor 1");
    const qint64 pequena = nueva_casa("R2", "Calle Menor 2");
    fotos(grande, 27, Qt::red, {1600, 1200});
    const QStringList azules = fotos(pequena, 2, Qt::blue);
    abrir([&](Ficha_Escaparate& f) {
        elegir(f, grande, false);
        EXPECT_TRUE(f.cargando_miniaturas());
        elegir(f, pequena);
        QTest::qWait(300); // anything of the first property still on its way
        EXPECT_EQ(f.casa(), pequena);
        for (int i = 1; i <= 2; ++i) {
            ASSERT_TRUE(con_imagen(f.Imagen[i])) << i;
            EXPECT_GT(centro(f.Imagen[i]).blue(), 200) << i;
            EXPECT_LT(centro(f.Imagen[i]).red(), 60) << i;
        }
        for (int i = 3; i <= 27; ++i) EXPECT_FALSE(con_imagen(f.Imagen[i])) << i;
        EXPECT_EQ(g_casas.fotos_vivienda[2], azules[1]);
        EXPECT_TRUE(g_casas.fotos_vivienda[3].isEmpty());
        // A double click takes the second property's photo.
        doble_clic(f.Imagen[1]);
        EXPECT_EQ(g_casas.fotos_seleccionadas[1], azules[0]);
        // Choosing another property empties the slots before its thumbnails come.
        elegir(f, grande, false);
        EXPECT_TRUE(g_casas.fotos_seleccionadas[1].isEmpty());
        EXPECT_FALSE(con_imagen(f.Fotos[1]));
    });
}

TEST_F(FichaEscaparate, LaCasaDelBuscadorPorSuIdYUnaDireccionQueNoExiste)
{
    const qint64 primera = nueva_casa("R1", "Calle d'Amunt 3");
    const qint64 segunda = nueva_casa("R2", "Calle d'Amunt 3");
    fotos(primera, 1, Qt::red);
    fotos(segunda, 3, Qt::green);
    abrir([&](Ficha_Escaparate& f) {
        // The picker hands back the second of two properties with the same address.
        modal.pasos.push_back([&](QDialog&) {
            preseleccionar_casa(segunda, "Calle d'Amunt 3");
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(escoger(f.Combo_Plantillas, "Multiidioma 2 Fotos"));
        ASSERT_TRUE(pulsar(f.Picture_BuscarCasa));
        ASSERT_TRUE(esperar([&] { return !f.cargando_miniaturas(); }));
        EXPECT_EQ(f.casa(), segunda);
        EXPECT_TRUE(con_imagen(f.Imagen[3]));
        EXPECT_TRUE(g_casas.direccion_casa_preseleccionada.isEmpty());
        EXPECT_TRUE(f.Combo_Plantillas->currentText().isEmpty()); // chosen again after every return

        // An address no property has: the photos go, the property stays the one chosen.
        doble_clic(f.Imagen[1]);
        modal.pasos.push_back([&](QDialog&) {
            preseleccionar_casa(0, "Calle Inventada 1");
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(pulsar(f.Picture_BuscarCasa));
        EXPECT_EQ(mensajes.textos(), QStringList{"La vivienda no existe, seleccionela de la lista desplegable."});
        EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
        for (int i = 1; i <= 27; ++i) EXPECT_FALSE(con_imagen(f.Imagen[i])) << i;
        EXPECT_TRUE(g_casas.fotos_seleccionadas[1].isEmpty());
        EXPECT_EQ(g_casas.id_casa_actual, QString::number(segunda));
        // Nothing to place from an empty grid.
        doble_clic(f.Imagen[1]);
        EXPECT_TRUE(g_casas.fotos_seleccionadas[1].isEmpty());
    });
}

TEST_F(FichaEscaparate, SinCarpetaDeFotosSePreguntaYSeAbreLaCarpeta)
{
    const qint64 casa = nueva_casa("R1", "Calle Mayor 1");
    const QString carpeta = carpeta_fotos_casa(casa);
    abrir([&](Ficha_Escaparate& f) {
        mensajes.responder({Respuesta::No});
        elegir(f, casa);
        EXPECT_EQ(mensajes.visto(0).botones, Botones::SiNo);
        EXPECT_TRUE(mensajes.visto(0).texto.startsWith("Imposible generar una ficha de escaparate"));
        EXPECT_FALSE(QDir(carpeta).exists());
        EXPECT_TRUE(f.Command_Generar_W->isEnabled());
        EXPECT_TRUE(f.Picture_Fotos->isVisible());

        mensajes.vistos.clear();
        mensajes.responder({Respuesta::Si, Respuesta::Aceptar});
        // The folder is made beside the windows.
        QStringList disco;
        vigilar_disco([&](const QString& l) { disco << l; });
        // The user copies a photo while the folder is open.
        elegir(f, casa);
        dejar_de_vigilar_disco();
        EXPECT_TRUE(disco.isEmpty()) << disco.join(u'\n').toStdString();
        EXPECT_TRUE(QDir(carpeta).exists());
        EXPECT_EQ(escritorio.abiertos, QStringList{carpeta});
        EXPECT_EQ(mensajes.visto(1).texto, QStringLiteral("Pulse Aceptar cuando termine de almacenar las imágenes"));
        EXPECT_EQ(mensajes.vistos.size(), 2u); // read again without asking again

        // The folder button: the user adds photos, then they show.
        fotos(casa, 2, Qt::red);
        ASSERT_TRUE(pulsar(f.Picture_Fotos));
        ASSERT_TRUE(esperar([&] { return !f.cargando_miniaturas(); }));
        EXPECT_EQ(mensajes.ultimo().texto,
                  QStringLiteral("Pulse Aceptar cuando haya terminado de añadir / eliminar imágenes."));
        EXPECT_TRUE(con_imagen(f.Imagen[2]));
    });
}

// The photos button makes the property's folder beside the windows and opens it; a folder
// that cannot be made is told once and nothing is opened.
TEST_F(FichaEscaparate, ElBotonDeFotosHaceLaCarpetaFueraDelHiloDeLasVentanas)
{
    const qint64 casa = nueva_casa("R1", "Calle Mayor 1");
    const QString carpeta = carpeta_fotos_casa(casa);
    abrir([&](Ficha_Escaparate& f) {
        mensajes.responder({Respuesta::No});
        elegir(f, casa);
        ASSERT_FALSE(QDir(carpeta).exists());
        {
            // The folder of every property's photos cannot take a new one.
            ASSERT_TRUE(QDir().mkpath(ruta_datos(QStringLiteral("fotos"))));
            SinEscritura sin_escritura(ruta_datos(QStringLiteral("fotos")));
            if (!sin_escritura.valido()) GTEST_SKIP() << "no se puede impedir la escritura";
            mensajes.vistos.clear();
            ASSERT_TRUE(pulsar(f.Picture_Fotos));
            ASSERT_EQ(mensajes.vistos.size(), 1u);
            EXPECT_TRUE(mensajes.visto(0).texto.startsWith("Ocurrió un Error: No se ha podido crear la carpeta"))
                << mensajes.visto(0).texto.toStdString();
            EXPECT_TRUE(escritorio.abiertos.isEmpty());
        }
        mensajes.vistos.clear();
        QStringList disco;
        vigilar_disco([&](const QString& l) { disco << l; });
        ASSERT_TRUE(pulsar(f.Picture_Fotos));
        ASSERT_TRUE(esperar([&] { return !f.cargando_miniaturas(); }));
        dejar_de_vigilar_disco();
        EXPECT_TRUE(disco.isEmpty()) << disco.join(u'\n').toStdString();
        EXPECT_TRUE(QDir(carpeta).exists());
        EXPECT_EQ(escritorio.abiertos, QStringList{carpeta});
        EXPECT_EQ(mensajes.textos(),
                  QStringList{QStringLiteral("Pulse Aceptar cuando haya terminado de añadir / eliminar imágenes.")});
    });
}

// An address typed over the property chosen: Enter chooses the property the box shows
// (its stored address holding a line break, shown as a blank; typed in any case; the
// address of a withdrawn and an active property, both in this list of every property,
// its first entry), whose folder the photos button then opens; a box left by Tab or by the button itself, or a text of
// no property, is refused: the photos shown are the earlier property's.
TEST_F(FichaEscaparate, LasFotosSonDeLaViviendaQueMuestraLaCajaOSeRechaza)
{
    const qint64 elegida = nueva_casa("R1", "Calle Mayor 1");
    const qint64 mostrada = nueva_casa("R2", "Calle Mayor\r\n2");
    fotos(elegida, 1, Qt::red);
    fotos(mostrada, 1, Qt::blue);
    const qint64 retirada = casas_gemelas() - 1;
    fotos(retirada, 1, Qt::green);
    std::vector<Tecleo> filas = tecleos();
    for (const Salida s : salidas())
        filas.push_back({s, Texto::OtroCaso, true, nombre_salida(s) + std::string(", in another case")});
    for (const Tecleo& t : filas) {
        SCOPED_TRACE(t.nombre);
        escritorio.abiertos.clear();
        abrir([&](Ficha_Escaparate& f) {
            ASSERT_TRUE(activar_ventana(&f));
            elegir(f, elegida);
            ASSERT_TRUE(teclear_en_lista(f.Combo_Casa, texto_tecleado(t, "Calle Mayor 2"), t.salida));
            ASSERT_TRUE(esperar([&] { return !f.cargando_miniaturas(); }));
            mensajes.vistos.clear();
            ASSERT_TRUE(pulsar(f.Picture_Fotos));
            ASSERT_TRUE(esperar([&] { return !f.cargando_miniaturas(); }));
        });
        if (t.conocida && t.salida == Salida::Enter) {
            const bool gemela = t.texto == Texto::Gemela || t.texto == Texto::GemelaOtroCaso;
            EXPECT_EQ(escritorio.abiertos, QStringList{carpeta_fotos_casa(gemela ? retirada : mostrada)});
        } else {
            EXPECT_TRUE(escritorio.abiertos.isEmpty());
            EXPECT_EQ(mensajes.textos(), QStringList{"Debe indicar una vivienda."});
        }
    }
}

TEST_F(FichaEscaparate, ColoresYLetrasDeLaHoja)
{
    abrir([&](Ficha_Escaparate& f) {
        // No escaparate.ini: the shop window's colours, on the swatches and for the sheets.
        EXPECT_EQ(f.Label_Ctitulo->palette().color(QPalette::Window), QColor(0, 0, 160));
        EXPECT_EQ(f.Label_CFondo->palette().color(QPalette::Window), QColor(225, 234, 249));
        EXPECT_EQ(g_ajustes.html_color_bordes, 102 + 256 * 154 + 65536 * 204);
        EXPECT_EQ(g_ajustes.html_color_letras, "0");
        for (QComboBox* b : f.Combo_Letra) EXPECT_TRUE(b->currentText().isEmpty());
        EXPECT_EQ(f.Combo_Letra[0]->count(), 6);
        // Every caption of the colours page reads whole inside the page ("Color Fondo Tablas" last).
        for (QLabel* l : f.Label_Text) {
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
            EXPECT_GE(l->height(), l->fontMetrics().height()) << l->text().toStdString();
            EXPECT_TRUE(l->parentWidget()->rect().contains(l->geometry())) << l->text().toStdString();
        }

        // Cancel and black change nothing; a colour is taken at once.
        dialogos.colores = {std::nullopt, QColor(Qt::black), QColor(255, 0, 0)};
        ASSERT_TRUE(pulsar(f.Label_Cbordes));
        ASSERT_TRUE(pulsar(f.Label_Cbordes));
        EXPECT_EQ(g_ajustes.html_color_bordes, 102 + 256 * 154 + 65536 * 204);
        ASSERT_TRUE(pulsar(f.Label_Cbordes));
        EXPECT_EQ(g_ajustes.html_color_bordes, 255);
        EXPECT_EQ(f.Label_Cbordes->palette().color(QPalette::Window), QColor(255, 0, 0));
        EXPECT_FALSE(QFile::exists(ruta("escaparate.ini"))); // not remembered yet

        // Each save writes the file beside the windows: the windows' thread touches no disk.
        QStringList en_las_ventanas;
        const auto pulsar_vigilado = [&](QAbstractButton* b) {
            vigilar_disco([&](const QString& l) { en_las_ventanas << l; });
            const bool pulsado = pulsar(b);
            dejar_de_vigilar_disco();
            return pulsado;
        };
        ASSERT_TRUE(pulsar_vigilado(f.Command_Guardar_Colores));
        EXPECT_TRUE(en_las_ventanas.isEmpty()) << en_las_ventanas.join(u'\n').toStdString();
        EXPECT_EQ(mensajes.textos(), QStringList{"Los colores han sido almacenados"});
        EXPECT_EQ(mensajes.visto(0).icono, Icono::Informacion);
        EXPECT_EQ(leer_ini("Configuracion_Colores", "color_bordes", ruta("escaparate.ini"), ""), "255");
        EXPECT_EQ(leer_ini("Configuracion_Colores", "color_tabla", ruta("escaparate.ini"), ""), "16378593");

        ASSERT_TRUE(pulsar_pestana(f.SSTab1, "Tipos de Letra"));
        f.Combo_Letra[1]->setEditText("Tahoma");
        f.Combo_Tamaño[1]->setEditText("enorme");
        ASSERT_TRUE(pulsar_vigilado(f.Command_Guardar));
        EXPECT_TRUE(en_las_ventanas.isEmpty()) << en_las_ventanas.join(u'\n').toStdString();
        EXPECT_TRUE(mensajes.ultimo().texto.startsWith("Los tipos de letra han sido almacenados."));
    });
    // The next opening shows what was remembered.
    g_ajustes.html_color_bordes = 0;
    abrir([&](Ficha_Escaparate& f) {
        EXPECT_EQ(g_ajustes.html_color_bordes, 255);
        EXPECT_EQ(f.Combo_Letra[1]->currentText(), "Tahoma");
        EXPECT_EQ(f.Combo_Tamaño[1]->currentText(), "enorme");
        EXPECT_TRUE(f.Combo_Letra[0]->currentText().isEmpty());
    });
}

// Both "Guardar" buttons with nothing edited leave escaparate.ini byte for byte, however
// its lines are written (quoted, a number with a leading zero, over 399 characters, in
// Windows-1252).
TEST_F(FichaEscaparate, GuardarSinTocarNadaDejaEscaparateIniByteAByte)
{
    const QByteArray antes = "[Configuracion_Colores]\r\ncolor_titulo=\"255\"\r\ncolor_letras=0065280\r\n"
                             "color_letra_datos=1\r\ncolor_bordes= 2 \r\ncolor_tabla='3'\r\n"
                             "[Configuracion_Letra]\r\nLetra_Empresa='Arial'\r\nLetra_Vivienda=Peque\xF1"
                             "a\r\nLetra_Otros="
                             + QByteArray(450, 'T')
                             + "\r\nTama\xF1o_Empresa= 12 \r\nTama\xF1o_Vivienda=\"9\"\r\nTama\xF1o_Otros=8";
    escribir_fichero(QStringLiteral("escaparate.ini"), antes);
    abrir([&](Ficha_Escaparate& f) {
        ASSERT_TRUE(pulsar(f.Command_Guardar_Colores));
        EXPECT_EQ(mensajes.ultimo().texto, "Los colores han sido almacenados");
        ASSERT_TRUE(pulsar_pestana(f.SSTab1, "Tipos de Letra"));
        ASSERT_TRUE(pulsar(f.Command_Guardar));
        EXPECT_TRUE(mensajes.ultimo().texto.startsWith("Los tipos de letra han sido almacenados."));
    });
    EXPECT_EQ(leer_fichero(QStringLiteral("escaparate.ini")).toHex(' ').toStdString(), antes.toHex(' ').toStdString());
}

// "Guardar" of the fonts keeps every font and size the user did not edit as it was read
// from escaparate.ini, byte for byte (longer than a box, a separator as a blank); only
// the size typed over is written anew. A line of the file holds no line break nor NUL.
TEST_F(FichaEscaparate, GuardarLasLetrasDejaLasDemasComoSeLeyeron)
{
    const QString ini = fichero_escaparate_ini();
    const QString seccion = QStringLiteral("Configuracion_Letra");
    for (const auto& [que, valor] : valores_mostrados_de_otro_modo()) {
        if (valor.contains(u'\n') || valor.contains(QChar(0))) continue;
        SCOPED_TRACE(que);
        ClavesIni claves;
        for (const char* k : {"Letra_Empresa", "Letra_Vivienda", "Letra_Otros", "Tamaño_Empresa", "Tamaño_Otros"})
            claves << std::pair(QString::fromUtf8(k), valor);
        claves << std::pair(QStringLiteral("Tamaño_Vivienda"), QStringLiteral("12"));
        escribir_claves_ini(seccion, claves, ini);
        const QByteArray antes = leer_fichero(QStringLiteral("escaparate.ini"));
        abrir([&](Ficha_Escaparate& f) {
            ASSERT_TRUE(pulsar_pestana(f.SSTab1, "Tipos de Letra"));
            f.Combo_Tamaño[1]->setFocus();
            f.Combo_Tamaño[1]->lineEdit()->selectAll();
            ASSERT_TRUE(escribir(f.Combo_Tamaño[1], QStringLiteral("12")));
            ASSERT_TRUE(pulsar(f.Command_Guardar));
            EXPECT_TRUE(mensajes.ultimo().texto.startsWith("Los tipos de letra han sido almacenados."));
        });
        EXPECT_EQ(leer_fichero(QStringLiteral("escaparate.ini")), antes);
    }
}

} // namespace
} // namespace velmora::prueba
