// The older shop-window screen: nothing opens it, but it works.
#include "data/ajustes_programa.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "properties/casas_servicios.h"
#include "shop_window/disenos_prueba.h"
#include "shop_window/escaparate_servicios.h"
#include "shop_window/ficha_escaparate_old.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <gtest/gtest.h>
#include <optional>

namespace velmora::prueba {
namespace {

// Drives the older shop-window screen through queued modal steps: a test hands over a body, the
// screen opens, and the body works its widgets while it is shown. Setup lays down two properties
// and a red JPEG outside the photo folder, and swaps one sheet layout for a recorder, so a sheet
// that gets that far lands in `hojas` instead of being produced. Answers to file and colour
// dialogs are queued before the presses that use them, and results are read from messages, globals
// and files on disk.
class FichaEscaparateOld : public EntornoPrueba {
protected:
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        // A static call: what it clears belongs to no one screen, so it is cleared both before and
        // after a test.
        Ficha_Escaparate_OLD::olvidar_slots();
        // The expected swatch colours and the expected escaparate.conf are built from g_paleta, so
        // it is filled before a screen opens.
        establecer_paleta();
        casa = nueva_casa("R1", "Calle Mayor 1");
        nueva_casa("R2", "Calle Sol 2");
        QImage i(40, 30, QImage::Format_RGB32);
        i.fill(Qt::red);
        QDir().mkpath(ruta("fuera"));
        // The upper-case extension matters: the test expects the copy to end in .jpg. A failed
        // save here also keeps the test body from running.
        ASSERT_TRUE(i.save(ruta("fuera/Casa.JPG"), "JPG"));
        moderno.emplace(DisenoEscaparate::Moderno, [this](const HojaEscaparate& h, QWidget*) { hojas.push_back(h); });
    }
    void TearDown() override
    {
        // The recorder's lambda holds `this`, so it goes while the fixture is still whole.
        moderno.reset();
        Ficha_Escaparate_OLD::olvidar_slots();
        EntornoPrueba::TearDown();
    }
    // The step must be queued before the screen is shown. It captures by reference, so it has to
    // run before this method returns. An ASSERT failing inside `cuerpo` leaves only `cuerpo`; the
    // test goes on after abrir.
    void abrir(const std::function<void(Ficha_Escaparate_OLD&)>& cuerpo)
    {
        modal.pasos.push_back([&](QDialog& d) {
            cuerpo(static_cast<Ficha_Escaparate_OLD&>(d));
            return int(QDialog::Rejected);
        });
        mostrar_pantalla<Ficha_Escaparate_OLD>(nullptr);
    }
    qint64 casa = 0;
    std::vector<HojaEscaparate> hojas;
    // Declared after `hojas`, so it is destroyed before the vector it writes to.
    std::optional<DisenoSustituto> moderno;
};

TEST_F(FichaEscaparateOld, FotosColoresYLaFichaDeUnaFoto)
{
    abrir([&](Ficha_Escaparate_OLD& f) {
        EXPECT_FALSE(f.Frame_Fotos->isVisible());
        EXPECT_EQ(f.Combo_Plantilla->currentText(), "Plantilla...");
        ASSERT_TRUE(escoger(f.Cmbo_Casas, f.Cmbo_Casas->findData(casa)));
        EXPECT_TRUE(f.Frame_Fotos->isVisible());
        EXPECT_EQ(g_casas.id_casa_combo, QString::number(casa));
        // First use: the palette's colours, black for the text.
        EXPECT_EQ(f.Picture_Titulares->palette().color(QPalette::Window), color_de(g_paleta.color_fondo));
        EXPECT_EQ(f.Picture_Bordes->palette().color(QPalette::Window), color_de(g_paleta.color_cabecera));
        EXPECT_EQ(f.Picture_Letra_Ficha->palette().color(QPalette::Window), QColor(Qt::black));

        // Nothing chosen yet: Guardar Imagenes warns and writes nothing.
        ASSERT_TRUE(pulsar(f.Command_Guardar_Imagenes));
        EXPECT_EQ(mensajes.textos(),
                  QStringList{"Debe indicar como mínimo una imagen para poder generar la plantilla."});
        EXPECT_EQ(mensajes.visto(0).icono, Icono::Exclamacion);
        EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("fotos/%1.txt").arg(casa))));

        // A .png is refused; a cancelled dialog empties the box; a .JPG is stored as .jpg.
        mensajes.vistos.clear();
        // One answer per press, in this order. plano.png is never written, so its refusal cannot
        // rest on its contents.
        dialogos.ficheros = {ruta("fuera/plano.png"), "", ruta("fuera/Casa.JPG")};
        ASSERT_TRUE(pulsar(f.command_examinar[0]));
        EXPECT_EQ(mensajes.textos(), QStringList{"No es un archivo válido, seleccione imagenes JPG o GIF"});
        EXPECT_TRUE(f.Text_Foto[0]->text().isEmpty());
        ASSERT_TRUE(pulsar(f.command_examinar[0]));
        EXPECT_TRUE(f.Text_Foto[0]->text().isEmpty());
        ASSERT_TRUE(pulsar(f.command_examinar[0]));
        // The name is the property's id, a dash and the slot's index: id 7, slot 0 gives
        // fotos/7-0.jpg.
        const QString copia = QStringLiteral("fotos/%1-0.jpg").arg(casa);
        EXPECT_TRUE(QFile::exists(ruta(copia)));
        EXPECT_FALSE(f.Picture_Escaparate[0]->pixmap().isNull());

        ASSERT_TRUE(pulsar(f.Command_Guardar_Imagenes));
        EXPECT_TRUE(f.Label_Imagenes_Guardadas->isVisible());
        // One quoted line per slot, empty slots included, holding the bare file name without its
        // folder.
        EXPECT_EQ(leer_fichero(QStringLiteral("fotos/%1.txt").arg(casa)),
                  QStringLiteral("\"%1-0.jpg\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n").arg(casa).toUtf8());

        // A colour: cancel and black change nothing; red is kept, and remembered.
        dialogos.colores = {std::nullopt, QColor(Qt::black), QColor(255, 0, 0)};
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(pulsar(f.Picture_Bordes));
        // Red sits in the lowest byte: 255 + 256 * 0 + 65536 * 0 = 255.
        EXPECT_EQ(g_ajustes.html_color_bordes, 255);
        mensajes.vistos.clear();
        ASSERT_TRUE(pulsar(f.Boton_Guardar_Colores));
        EXPECT_EQ(mensajes.textos(), QStringList{"Los colores han sido almacenados."});
        // Palette colours left untouched are written as quoted text, the picked red and the black
        // as bare numbers.
        EXPECT_EQ(leer_fichero("escaparate.conf"),
                  ("\"" + g_paleta.color_fondo + "\"\r\n255\r\n\"" + g_paleta.color_cabecera + "\"\r\n0\r\n").toUtf8());

        // Any other template text saves the photos and stops; the one-photo sheet goes to its layout.
        f.Combo_Plantilla->setEditText("Otra");
        ASSERT_TRUE(pulsar(f.Command_Generar));
        EXPECT_TRUE(hojas.empty());
        ASSERT_TRUE(escoger(f.Combo_Plantilla, "Plantilla 1 Imagen"));
        ASSERT_TRUE(pulsar(f.Command_Generar));
        ASSERT_EQ(hojas.size(), 1u);
        EXPECT_EQ(hojas[0].plantilla, "Ficha Escaparate 1 Foto");
        // The sheet takes the copy under fotos, not the file picked in the dialog.
        EXPECT_EQ(hojas[0].cajas[0].ruta, ruta(copia));
    });
}

TEST_F(FichaEscaparateOld, LaListaGuardadaVuelveYSinFotosNoHayFicha)
{
    QDir().mkpath(ruta("fotos"));
    // Two lines where the screen itself writes four, naming photos that are not on disk. The names
    // alone get past the one-image minimum, since the colours message is the only one expected.
    escribir_fichero(QStringLiteral("fotos/%1.txt").arg(casa), "\"x-0.jpg\"\r\n\"x-1.jpg\"\r\n");
    escribir_fichero("escaparate.conf", "1\r\n2\r\n3\r\n\r\n"); // the fourth colour unset
    abrir([&](Ficha_Escaparate_OLD& f) {
        ASSERT_TRUE(escoger(f.Cmbo_Casas, f.Cmbo_Casas->findData(casa)));
        ASSERT_TRUE(escoger(f.Combo_Plantilla, "Plantilla 4 Imágenes"));
        ASSERT_TRUE(pulsar(f.Command_Generar));
        // The list is saved again; the colour check stops the sheet.
        EXPECT_EQ(mensajes.textos(), QStringList{"Debe asignar los colores y posteriormente guardarlos."});
        EXPECT_TRUE(hojas.empty());
    });
}

} // namespace
} // namespace velmora::prueba
