// The property card on screen: a new property saved from the main window's
// opener, a stored one opened, changed and refused, the owner copy with its
// propagation, the season grid, the calculator and the town help.

#include "core/lista.h"
#include "core/registro_pantallas.h"
#include "data/ajustes_programa.h"
#include "data/dinero.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_listados.h"
#include "properties/casas_datos.h"
#include "properties/casas_servicios.h"
#include "properties/ficha_buscar_propietarios.h"
#include "properties/ficha_propietario.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"
#include "support/separadores.h"
#include "support/tabla_importes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Drives the property card through its boxes, buttons and menus, and compares the outcome with the
// messages shown and the rows stored. A step is queued with en_la_ficha and runs when
// abrir_ficha_casa_nueva or ver_ficha_casa shows the card, so the opening call comes after the
// step in each test. The card and the screens around it share g_casas, which says which property
// is meant and whether the next save inserts or updates. Several tests change it in mid-step to
// see which parts the card follows and which it keeps for itself.
class FichaPropietario : public EntornoPrueba {
protected:
    // Each test must end without a card left alive, since a leftover one could be taken for the
    // card of the next test.
    void TearDown() override
    {
        // An object released with deleteLater goes away when its deferred event is delivered.
        // Delivering those events here keeps the check below from finding a card that is already
        // on its way out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(existe<Ficha_Propietario>());
        EntornoPrueba::TearDown();
    }
    // Runs `paso` on the card that the next opening shows.
    void en_la_ficha(std::function<void(Ficha_Propietario&)> paso)
    {
        // The step is captured by value because it runs later, after en_la_ficha has returned. The
        // steps themselves often capture the test's locals by reference, so the card has to be
        // opened while those are still in scope.
        modal.pasos.push_back([paso](QDialog& d) {
            paso(static_cast<Ficha_Propietario&>(d));
            return 0;
        });
    }
    // Fills the owner's name and surnames, the reference (box 13) and the address (box 0). The
    // refusal tests start from this and spoil one value at a time, so the message can be put down
    // to that value.
    static void rellenar_minimo(Ficha_Propietario& f, const QString& direccion)
    {
        f.Text_Propietario[0]->setText(QStringLiteral("Ana"));
        f.Text_Propietario[2]->setText(QStringLiteral("Ruiz"));
        f.Text_Vivienda[13]->setText(QStringLiteral("R1"));
        f.Text_Vivienda[0]->setText(direccion);
    }
    // Reads the stored value past the card. The column name is joined into the SQL, as a
    // placeholder cannot stand for a name.
    static QVariant columna(qint64 id, const QString& c)
    {
        return abrir_consulta(QStringLiteral("select ") + c + QStringLiteral(" from casas where id = ?"), {id})
            .valor(0, 0);
    }
    qint64 casa_guardada()
    {
        return nueva_casa({{"referencia", "A7"},
                           {"direccion_casa", "Calle Sol 1"},
                           {"nombre", "Ana"},
                           {"apellidos", "Ruiz"},
                           {"telefono", "600"},
                           {"estado_civil", "Divorciado/a"},
                           {"aire_acondicionado", ""},
                           {"modo", "todo el año"},
                           {"garaje", "Opcion"},
                           {"precio", 650.0},
                           {"comision", 10.0},
                           {"retencion", 7.5},
                           {"habitaciones", 3},
                           {"m2", 80.5},
                           {"tipo", "Piso"}});
    }
};

// A new card changes its mode after the first save. From then on it knows its id, shows Modificar
// instead of Guardar, and updates the stored row instead of adding another.
TEST_F(FichaPropietario, NuevaSeGuardaYPasaAModoModificar)
{
    en_la_ficha([this](Ficha_Propietario& f) {
        // A new property has no id yet, so updating it and opening its photos are not offered, and
        // the retention box (11) is hidden.
        EXPECT_FALSE(f.Guardar_Casa->isHidden());
        EXPECT_TRUE(f.Modificar_Casa->isHidden());
        EXPECT_TRUE(f.Picture_Fotos->isHidden());
        EXPECT_TRUE(f.Text_Vivienda[11]->isHidden());
        EXPECT_EQ(f.Combo_Certificado->itemText(0), QStringLiteral("En tramites"));
        rellenar_minimo(f, QStringLiteral("Calle L'Olivar 3"));
        f.Text_Vivienda[4]->setText(QStringLiteral("80,5"));
        // The dot separates thousands and the comma decimals, so this is stored as 1250.0.
        f.Text_Vivienda[7]->setText(QStringLiteral("1.250,00"));
        f.Modo[1]->setChecked(true);
        f.Estado_Civil[1]->setChecked(true);
        pulsar(f.Guardar_Casa);
        ASSERT_EQ(mensajes.textos(), QStringList{"La información de la vivienda ha sido almacenada correctamente."});
        EXPECT_EQ(mensajes.visto(0).icono, Icono::Informacion);
        // An empty id converts to 0, so the assertion below also catches a save that left the card
        // without one.
        const qint64 id = f.id_casa_ficha.toLongLong();
        ASSERT_GT(id, 0);
        EXPECT_EQ(g_casas.id_casa_actual, f.id_casa_ficha);
        // This flag decides the next save: "0" sends it to the update. Left at "1", saving again
        // would be refused as a repeated address.
        EXPECT_EQ(g_casas.ficha_casa_nueva, QStringLiteral("0"));
        EXPECT_TRUE(f.Guardar_Casa->isHidden());
        EXPECT_FALSE(f.Modificar_Casa->isHidden());
        EXPECT_FALSE(f.Picture_Documentos->isHidden());
        EXPECT_DOUBLE_EQ(columna(id, "m2").toDouble(), 80.5);
        EXPECT_DOUBLE_EQ(columna(id, "precio").toDouble(), 1250.0);
        EXPECT_EQ(columna(id, "modo").toString(), QStringLiteral("Temporada"));
        EXPECT_EQ(columna(id, "estado_civil").toString(), QStringLiteral("Soltero/a"));
        // No garage option was chosen, so the new row holds Null and not a default answer.
        EXPECT_TRUE(columna(id, "garaje").isNull());
        // Modificar on the same card updates the row just stored.
        f.Text_Vivienda[5]->setText(QStringLiteral("4"));
        pulsar(f.Modificar_Casa);
        EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("La información ha sido modificada correctamente."));
        EXPECT_EQ(columna(id, "habitaciones").toInt(), 4);
        // Still one row after two saves, so the second did update.
        EXPECT_EQ(filas("casas"), 1);
        // The owner picker is refused once the property is stored.
        pulsar(f.Picture_Buscar_Propietario);
        EXPECT_EQ(mensajes.ultimo().texto,
                  QStringLiteral("Esta función solo está disopnible al almacenar una vivienda nueva"));
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);
    });
    // The step queued above runs inside this call.
    abrir_ficha_casa_nueva(nullptr);
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Propietario"});
}

// Each case breaks one rule and must give exactly one message and leave the card in its new mode.
// The row count at the end covers the whole series at once.
TEST_F(FichaPropietario, RechazosNoEscribenNada)
{
    struct Caso {
        int caja; // -1: the owner's name is left empty
        QString texto;
        QString mensaje;
    };
    // Numbers are checked as a whole: "3 or 1=1" and "12a" are refused, not cut to the digits they
    // start with. "80,5" is fine as a measure in box 4 but not in box 5, which holds a number of
    // rooms.
    const Caso casos[] = {
        {-1, "", "Como minimo tienes que rellenar el Nombre y Apellidos del propietario"},
        {13, "", "Debes indicar una referencia"},
        {4, "3 or 1=1", "Ocurrió un Error: No coinciden los tipos"},
        {7, "12a", "Ocurrió un Error: No coinciden los tipos"},
        {5, "80,5", "Ocurrió un Error: No coinciden los tipos"}, // a whole count
        {6, "-1", "Ocurrió un Error: No coinciden los tipos"},
    };
    nueva_casa("X", "Calle Repetida");
    for (const Caso& c : casos) {
        en_la_ficha([&](Ficha_Propietario& f) {
            rellenar_minimo(f, QStringLiteral("Calle Nueva"));
            if (c.caja < 0) f.Text_Propietario[0]->clear();
            else f.Text_Vivienda[c.caja]->setText(c.texto);
            // Written last, so the reference is present in the other cases and empty only in its
            // own. Otherwise a missing reference could hide the message under test.
            f.Text_Vivienda[13]->setText(c.caja == 13 ? QString() : QStringLiteral("R"));
            // The messages add up over the rounds, so they are dropped before each save.
            mensajes.vistos.clear();
            pulsar(f.Guardar_Casa);
            EXPECT_EQ(mensajes.textos(), QStringList{c.mensaje}) << c.caja;
            EXPECT_FALSE(f.Guardar_Casa->isHidden());
        });
        abrir_ficha_casa_nueva(nullptr);
    }
    en_la_ficha([&](Ficha_Propietario& f) {
        // Differs from the stored address only in its capital letters, which does not make it a
        // new one.
        rellenar_minimo(f, QStringLiteral("calle repetida"));
        mensajes.vistos.clear();
        pulsar(f.Guardar_Casa);
        EXPECT_EQ(mensajes.textos(), QStringList{"La vivienda ya existe, indica otra direccion."});
        EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
        // Without an id the card still counts as new, and the user can correct the address and
        // save again.
        EXPECT_TRUE(f.id_casa_ficha.isEmpty());
    });
    abrir_ficha_casa_nueva(nullptr);
    // The one row is "Calle Repetida", inserted before the cases.
    EXPECT_EQ(filas("casas"), 1);
}

// Shared by two roads: the calculator shows this text as it stands, and the save adds that nothing
// has been stored.
const QString kPrecioFueraDeRango = QStringLiteral("El precio para el cliente que resulta de '% Comision Mensual' es "
                                                   "demasiado grande: no puede pasar de 999.999.999.999,99.");
const QString kImporteFueraDeRango =
    QStringLiteral("El importe de 'Importe' es demasiado grande: no puede pasar de 999.999.999.999,99.");
const QString kComisionFueraDeRango =
    QStringLiteral("El porcentaje de '% Comision Mensual' es demasiado grande: no puede pasar de 999.999.999.999,99.");

// The limit applies to each amount and percentage and also to the client's price worked out from
// two of them. A value past it is refused with the box's caption, since cutting it to the limit
// would store a figure nobody typed.
TEST_F(FichaPropietario, UnImporteFueraDelRangoSeRechazaComoEnLosPagosYNoSeGuarda)
{
    // Every amount and percentage box, with its caption as the refusal names it (the tax
    // box's caption is the one the card shows); a percentage is refused as one.
    struct Caja {
        int caja;
        QString nombre;
        const char* que;
    };
    // The last caption is empty because it is read from the label Text_Impuesto on the card. The
    // third text decides whether the refusal speaks of an amount or of a percentage.
    const Caja cajas[] = {{7, "Importe", "El importe"},         {8, "% Comision Mensual", "El porcentaje"},
                          {9, "Fianza", "El importe"},          {10, "Importe Reserva", "El importe"},
                          {11, "% Retencion", "El porcentaje"}, {12, "", "El porcentaje"}};
    // Gives Combo_Tipo an entry to choose, without which the retention box could not be brought
    // up.
    ejecutar_sql("insert into menu_combos (nombre_combo, texto_combo) values ('Combo_Tipo', 'Piso')");
    for (const auto& [caja, nombre, que] : cajas) {
        // The loop variables are structured bindings, which a C++17 lambda cannot capture
        // directly, so each is captured through a named initializer.
        en_la_ficha([&, caja = caja, nombre = nombre, que = que](Ficha_Propietario& f) {
            rellenar_minimo(f, QStringLiteral("Calle Nueva"));
            // The retention box shows once a type is chosen.
            if (caja == 11) {
                ASSERT_TRUE(escoger(f.Combo_Tipo, 0));
            }
            // The label ends in a colon that the message does not repeat, so it is removed before
            // the two are compared.
            const QString campo = nombre.isEmpty() ? f.Text_Impuesto->text().remove(u':').trimmed() : nombre;
            for (const char* enorme : kImportesEnormes) {
                reescribir(f.Text_Vivienda[caja], QString::fromUtf8(enorme));
                mensajes.vistos.clear();
                pulsar(f.Guardar_Casa);
                // The assertion leaves the lambda at the first wrong message; the caption and the
                // figure printed with it tell which round failed.
                ASSERT_EQ(mensajes.textos(), QStringList{QString::fromUtf8(que) + " de '" + campo
                                                         + "' es demasiado grande: no puede pasar de "
                                                           "999.999.999.999,99. No se ha guardado nada."})
                    << caja << " " << enorme;
                EXPECT_EQ(mensajes.vistos[0].icono, Icono::Critico);
                EXPECT_TRUE(f.id_casa_ficha.isEmpty());
                EXPECT_FALSE(f.Guardar_Casa->isHidden());
            }
        });
        abrir_ficha_casa_nueva(nullptr);
    }
    // A commission whose client price passes the range: refused, not clipped, naming the
    // price, since the percentage typed may lie well within the range.
    const std::pair<const char*, const char*> comisiones[] = {{"100", "999.999.999.999,99"},
                                                              {"999.999.999.999,99", "10"}};
    for (const auto& [precio, comision] : comisiones) {
        en_la_ficha([&, precio = precio, comision = comision](Ficha_Propietario& f) {
            rellenar_minimo(f, QStringLiteral("Calle Nueva"));
            reescribir(f.Text_Vivienda[7], QString::fromUtf8(precio));
            reescribir(f.Text_Vivienda[8], QString::fromUtf8(comision));
            mensajes.vistos.clear();
            pulsar(f.Guardar_Casa);
            EXPECT_EQ(mensajes.textos(), QStringList{kPrecioFueraDeRango + " No se ha guardado nada."}) << comision;
            // The message names the price, but the cursor goes to the commission, the box to
            // correct.
            EXPECT_TRUE(f.Text_Vivienda[8]->hasFocus());
        });
        abrir_ficha_casa_nueva(nullptr);
    }
    // None of the refused saves above may have left a row.
    EXPECT_EQ(filas("casas"), 0);
    // The range's end itself is an amount.
    en_la_ficha([](Ficha_Propietario& f) {
        rellenar_minimo(f, QStringLiteral("Calle Nueva"));
        f.Text_Vivienda[7]->setText(QStringLiteral("999.999.999.999,99"));
        pulsar(f.Guardar_Casa);
        EXPECT_FALSE(f.id_casa_ficha.isEmpty());
    });
    abrir_ficha_casa_nueva(nullptr);
    ASSERT_EQ(filas("casas"), 1);
    // The stored value is compared with the limit to the cent, so rounding on the way in would
    // show.
    EXPECT_DOUBLE_EQ(abrir_consulta(QStringLiteral("select precio from casas")).valor(0, 0).toDouble(),
                     999999999999.99);
}

// The card's amounts and percentages are stored in hundredths, the two decimals it
// shows, as every other box stores cents. Saved again untouched, nothing changes.
TEST_F(FichaPropietario, LosImportesSeGuardanEnCentimosYLaFichaSinTocarNoCambia)
{
    // Boxes 7 to 10 are the price, the commission, the deposit and the reservation, in that order;
    // comprobar lists their columns.
    const int importes[] = {7, 8, 9, 10};
    en_la_ficha([&](Ficha_Propietario& f) {
        rellenar_minimo(f, QStringLiteral("Calle Nueva"));
        // 12,345 has a third decimal, so it has to be rounded: 12,35 is expected both in the box
        // and in the column.
        for (int caja : importes) reescribir(f.Text_Vivienda[caja], "12,345");
        pulsar(f.Guardar_Casa);
        EXPECT_FALSE(f.id_casa_ficha.isEmpty());
        // The box takes the rounded figure after the save, so that the card shows what is stored.
        for (int caja : importes) EXPECT_EQ(f.Text_Vivienda[caja]->text(), "12,35") << caja;
    });
    abrir_ficha_casa_nueva(nullptr);
    ASSERT_EQ(filas("casas"), 1);
    const qint64 id = abrir_consulta("select id from casas").valor(0, 0).toLongLong();
    // Called after the first save and again after the untouched one, to show that the second did
    // not round or convert the figures anew.
    const auto comprobar = [&] {
        for (const char* c : {"precio", "comision", "fianza", "reserva"})
            EXPECT_DOUBLE_EQ(columna(id, c).toDouble(), 12.35) << c;
    };
    comprobar();
    en_la_ficha([&](Ficha_Propietario& f) {
        EXPECT_EQ(f.Text_Vivienda[7]->text(), "12,35");
        mensajes.vistos.clear();
        // Asserted so that a press that never reached the button cannot pass for "nothing
        // changed".
        ASSERT_TRUE(pulsar(f.Modificar_Casa));
        EXPECT_EQ(mensajes.textos(), QStringList{"La información ha sido modificada correctamente."});
    });
    ver_ficha_casa(QString::number(id));
    comprobar();
}

// What the user did not edit goes back as it was read, whatever it holds: a value longer
// than its box (the cap limits typing, not what the box is filled with), one whose
// separator or NUL the box shows as a blank. Every box of the card that stores a text,
// only another one typed over, "Modificar".
TEST_F(FichaPropietario, ModificarOtroCampoDejaCadaCajaComoSeLeyo)
{
    // Ties a column to the widget that shows it. The function is called once the card exists,
    // since the widgets cannot be named before.
    struct Caja {
        const char* columna;
        std::function<QWidget*(Ficha_Propietario&)> caja;
    };
    // The inner function keeps its own copy of i, because it is called long after propietario has
    // returned.
    const auto propietario = [](int i) { return [i](Ficha_Propietario& f) { return f.Text_Propietario[i]; }; };
    const auto vivienda = [](int i) { return [i](Ficha_Propietario& f) { return f.Text_Vivienda[i]; }; };
    // The owner's boxes do not follow the usual reading order: the address is box 1, between the
    // name and the surnames. Check a new entry against the card and not against the order of the
    // columns.
    const Caja cajas[] = {
        {"nombre", propietario(0)},
        {"direccion", propietario(1)},
        {"apellidos", propietario(2)},
        {"poblacion", propietario(3)},
        {"dni", propietario(4)},
        {"provincia", propietario(5)},
        {"telefono", propietario(6)},
        {"codigo_postal", propietario(7)},
        {"banco", propietario(8)},
        {"numero_cuenta", propietario(9)},
        {"email", propietario(10)},
        {"referencia", vivienda(13)},
        {"direccion_casa", vivienda(0)},
        {"poblacion_casa", vivienda(1)},
        {"provincia_casa", vivienda(2)},
        {"codigo_postal_casa", vivienda(3)},
        {"notas", [](Ficha_Propietario& f) { return f.Text_Observaciones; }},
        {"tipo", [](Ficha_Propietario& f) { return f.Combo_Tipo; }},
        {"certificado_energetico", [](Ficha_Propietario& f) { return f.Combo_Certificado; }},
    };
    for (const auto& [que, valor] : valores_mostrados_de_otro_modo()) {
        // Names the kind of value in each failure below, as the same columns are checked again for
        // each kind.
        SCOPED_TRACE(que);
        // Twice: every box holds the value but the postcode, typed over; then the postcode.
        for (const char* tecleada : {"codigo_postal_casa", "provincia_casa"}) {
            // A column that is typed over cannot show that it was left alone. The first round
            // types over the postcode and the second the province, so between them each listed
            // column is left untouched at least once.
            Campos campos;
            for (const Caja& c : cajas)
                if (QLatin1String(c.columna) != QLatin1String(tecleada)) campos.push_back({c.columna, valor});
            const qint64 id = nueva_casa(campos);
            en_la_ficha([&](Ficha_Propietario& f) {
                for (const Caja& c : cajas) {
                    if (QLatin1String(c.columna) == QLatin1String(tecleada)) {
                        // The box is rewritten as a user would do it, so the card sees an edit.
                        // The cast yields a line edit because both columns typed over belong to
                        // Text_Vivienda.
                        EXPECT_TRUE(reescribir(qobject_cast<QLineEdit*>(c.caja(f)), QStringLiteral("Otro")));
                    }
                }
                mensajes.vistos.clear();
                pulsar(f.Modificar_Casa);
                EXPECT_EQ(mensajes.textos(), QStringList{"La información ha sido modificada correctamente."});
            });
            ver_ficha_casa(QString::number(id));
            for (const Caja& c : cajas) {
                const bool otra = QLatin1String(c.columna) == QLatin1String(tecleada);
                // Compared with the stored text and not with what the box displayed, which may be
                // a shortened or altered view of it.
                EXPECT_EQ(columna(id, QString::fromLatin1(c.columna)).toString(), otra ? QStringLiteral("Otro") : valor)
                    << c.columna;
            }
        }
    }
}

// "Modificar" with only Aseos typed over writes that column alone: the measures go into
// their boxes as text, every digit kept, and come out only when the user edits them; an
// amount the card shows to two decimals and a Null amount stay as stored, byte for byte
// and type for type.
TEST_F(FichaPropietario, ModificarSoloAseosDejaLasDemasColumnasComoEstaban)
{
    // The columns watched for change; aseos is absent because it is the one edited.
    const char* columnas[] = {"m2", "parcela", "precio", "fianza", "comision", "habitaciones", "baños", "reserva"};
    // The values are chosen to be spoiled easily: measures with six decimals, a price of 650.005
    // that the card shows to two, rooms given as text, and no deposit, baths or reservation at
    // all.
    const qint64 id = nueva_casa({{"referencia", "A8"},
                                  {"direccion_casa", "Calle Luna 2"},
                                  {"nombre", "Eva"},
                                  {"apellidos", "Sol"},
                                  {"m2", 85.123456},
                                  {"parcela", 300.987654},
                                  {"precio", 650.005},
                                  {"comision", 10.0},
                                  {"habitaciones", "3"},
                                  {"aseos", 1}});
    const auto guardado = [&] {
        QStringList r;
        // typeof tells a number from the same digits stored as text, and a Null from a 0. hex then
        // gives the content itself, so two values that only look alike when read do not pass as
        // equal.
        for (const char* c : columnas)
            r << abrir_consulta(QStringLiteral("select typeof(\"%1\") || ':' || hex(\"%1\") from casas where id = ?")
                                    .arg(QString::fromUtf8(c)),
                                {id})
                     .valor(0, 0)
                     .toString();
        return r;
    };
    const QStringList antes = guardado();
    en_la_ficha([&](Ficha_Propietario& f) {
        // The measures are shown with each decimal. Rounding them for display would lose digits if
        // the text of the box were written back.
        EXPECT_EQ(f.Text_Vivienda[4]->text(), "85,123456");
        EXPECT_EQ(f.Text_Vivienda[14]->text(), "300,987654");
        // Box 15 is Aseos.
        EXPECT_TRUE(reescribir(f.Text_Vivienda[15], QStringLiteral("2")));
        mensajes.vistos.clear();
        pulsar(f.Modificar_Casa);
        EXPECT_EQ(mensajes.textos(), QStringList{"La información ha sido modificada correctamente."});
    });
    ver_ficha_casa(QString::number(id));
    EXPECT_EQ(guardado(), antes);
    // The box shows "85,123456" with a comma. Writing that text back would have turned the column
    // from a number into a text.
    EXPECT_EQ(abrir_consulta("select typeof(m2) from casas where id = ?", {id}).valor(0, 0).toString(), "real");
    EXPECT_EQ(columna(id, "aseos").toLongLong(), 2);

    // A measure the user edits is stored as typed, a number.
    en_la_ficha([&](Ficha_Propietario& f) {
        EXPECT_TRUE(reescribir(f.Text_Vivienda[4], QStringLiteral("90,25")));
        pulsar(f.Modificar_Casa);
    });
    ver_ficha_casa(QString::number(id));
    EXPECT_DOUBLE_EQ(columna(id, "m2").toDouble(), 90.25);
    // The other measure still has its six decimals after a second save in which only m2 was
    // edited.
    EXPECT_DOUBLE_EQ(columna(id, "parcela").toDouble(), 300.987654);
}

// Opens a stored property, checks how each kind of value is shown, and then removes the row under
// the open card, as another user's deletion would.
TEST_F(FichaPropietario, VerFichaCasaLlenaLaFichaYModificarDetectaLaCasaBorrada)
{
    const qint64 id = casa_guardada();
    en_la_ficha([&](Ficha_Propietario& f) {
        EXPECT_EQ(f.Text_Propietario[0]->text(), QStringLiteral("Ana"));
        // The owner's data of a stored property start out masked, until Picture_Mostrar_Datos is
        // pressed.
        EXPECT_EQ(f.Text_Propietario[0]->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(f.Picture_Mostrar_Datos->isHidden());
        EXPECT_TRUE(f.Estado_Civil[3]->isChecked());
        // The stored text is empty and matches no option, so none may be marked; marking one would
        // write it at the next save.
        for (QRadioButton* r : f.Opcion_Aire) EXPECT_FALSE(r->isChecked());
        for (QRadioButton* r : f.Modo) EXPECT_FALSE(r->isChecked()); // "todo el año": another case
        EXPECT_TRUE(f.Opcion_Garaje[2]->isChecked());
        // Prices and percentages of this row are shown with two decimals, while the measure and
        // the retention below keep just the decimals they have.
        EXPECT_EQ(f.Text_Vivienda[7]->text(), QStringLiteral("650,00"));
        EXPECT_EQ(f.Text_Vivienda[8]->text(), QStringLiteral("10,00"));
        EXPECT_EQ(f.Text_Vivienda[4]->text(), QStringLiteral("80,5"));
        EXPECT_FALSE(f.Text_Vivienda[11]->isHidden());
        EXPECT_EQ(f.Text_Vivienda[11]->text(), QStringLiteral("7,5"));
        EXPECT_EQ(f.Combo_Tipo->currentText(), QStringLiteral("Piso"));
        EXPECT_TRUE(f.Opciones->menuAction()->isVisible());
        EXPECT_TRUE(f.Guardar_Casa->isHidden());
        pulsar(f.Picture_Mostrar_Datos);
        EXPECT_EQ(f.Text_Propietario[0]->echoMode(), QLineEdit::Normal);
        // Saving untouched keeps the groups with no option as they were.
        pulsar(f.Modificar_Casa);
        EXPECT_EQ(columna(id, "modo").toString(), QStringLiteral("todo el año"));
        EXPECT_EQ(columna(id, "retencion").toDouble(), 7.5);
        // Deleted behind the card's back, which still shows the property and its id.
        conexion().borrar("casas", id);
        mensajes.vistos.clear();
        pulsar(f.Modificar_Casa);
        ASSERT_EQ(mensajes.vistos.size(), 1u);
        EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
        // The success text is the one thing that must not appear, so the exact wording of the
        // error is left open.
        EXPECT_NE(mensajes.visto(0).texto, QStringLiteral("La información ha sido modificada correctamente."));
        // The failed update must not put the deleted property back as a new row.
        EXPECT_EQ(filas("casas"), 0);
    });
    ver_ficha_casa(QString::number(id));
    EXPECT_EQ(g_casas.id_casa_seleccionada, QString::number(id));
}

// Which road a save takes depends on g_casas.ficha_casa_nueva at the moment of the press, and not
// on the button pressed.
TEST_F(FichaPropietario, ElGuardadoSigueAFichaCasaNueva)
{
    // "1" takes the new-property road (its duplicate address check refuses the shown
    // address); "0" updates the property shown.
    const qint64 id = casa_guardada();
    en_la_ficha([&](Ficha_Propietario& f) {
        EXPECT_EQ(g_casas.ficha_casa_nueva, QStringLiteral("0"));
        f.Text_Vivienda[5]->setText(QStringLiteral("5"));
        // Changed while the card is open, as another screen might do.
        g_casas.ficha_casa_nueva = QStringLiteral("1");
        mensajes.vistos.clear();
        pulsar(f.Modificar_Casa);
        // The address that counts as repeated is the property's own, which shows that the save
        // went down the road of a new one.
        EXPECT_EQ(mensajes.textos(), QStringList{"La vivienda ya existe, indica otra direccion."});
        EXPECT_EQ(columna(id, "habitaciones").toInt(), 3);
        g_casas.ficha_casa_nueva = QStringLiteral("0");
        mensajes.vistos.clear();
        pulsar(f.Modificar_Casa);
        EXPECT_EQ(mensajes.textos(), QStringList{"La información ha sido modificada correctamente."});
        // The 5 typed before the refusal was still in its box and is stored by this second press.
        EXPECT_EQ(columna(id, "habitaciones").toInt(), 5);
    });
    ver_ficha_casa(QString::number(id));
    // The refused save added no second property.
    EXPECT_EQ(filas("casas"), 1);
}

// The sheet is read back from visor.html, so its content is checked and not just that the viewer
// opened.
TEST_F(FichaPropietario, ImprimirMuestraLaHojaDeLaPropiaCasa)
{
    const qint64 id = casa_guardada();
    en_la_ficha([&](Ficha_Propietario& f) {
        EXPECT_TRUE(f.Command_Imprimir->isEnabled());
        pulsar(f.Command_Imprimir);
        EXPECT_TRUE(QString::fromUtf8(leer_fichero("visor.html")).contains(QStringLiteral("Ana")));
    });
    ver_ficha_casa(QString::number(id));
    // The viewer opens above the card, and the order of the classes shows it.
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Propietario", "Visor"}));
}

// The same entry is pressed twice, without and then with a rental. The rental is added while the
// card is open, so the second press must look it up in the database and not rely on what was read
// at opening.
TEST_F(FichaPropietario, VerAlquilerAbreElAlquilerDeLaCasa)
{
    const qint64 id = casa_guardada();
    en_la_ficha([&](Ficha_Propietario& f) {
        ASSERT_TRUE(f.Menu_Opciones[0]->isEnabled());
        pulsar(f.Menu_Opciones[0]);
        EXPECT_EQ(mensajes.textos(), QStringList{"La Vivienda no esta Alquilada"});
        // Runs from today for 30 days, so the rental is current whenever the test is run.
        nueva_reserva("alquilados", id, nuevo_cliente("Luis", "Gil"), QDate::currentDate(),
                      QDate::currentDate().addDays(30));
        pulsar(f.Menu_Opciones[0]);
    });
    ver_ficha_casa(QString::number(id));
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Propietario", "Ficha_Alquilar"}));
    // The rental screen was opened for this property, and the shared id still says so.
    EXPECT_EQ(g_casas.id_casa_actual, QString::number(id));
}

// The receipt entries follow the program's registry: greyed while their lists are to come.
TEST_F(FichaPropietario, LosRecibosSeVenGrisesMientrasSusListasNoEstan)
{
    const qint64 id = casa_guardada();
    en_la_ficha([&](Ficha_Propietario& f) {
        // Compared with the registry instead of with a fixed true or false, so the test holds
        // whether or not the list screens are registered.
        EXPECT_EQ(f.Menu_Opciones[2]->isEnabled(), pantalla_registrada("Ficha_Listado_Pagos"));
        EXPECT_EQ(f.Menu_Opciones[4]->isEnabled(), pantalla_registrada("Ficha_Listados_Recibos_Propietarios"));
    });
    ver_ficha_casa(QString::number(id));
}

TEST_F(FichaPropietario, LosRecibosAbrenSuListaConLosDeLaCasa)
{
    const qint64 id = casa_guardada();
    struct Visto {
        QString pantalla;
        PresetListado::Tipo tipo;
        QString id;
    };
    std::vector<Visto> vistos;
    // Returns the function run in place of a screen. It copies the name, since the parameter is
    // gone by then, and reads g_listados at the moment of opening, as the real screen would.
    auto anotar = [&](const QString& nombre) {
        return [&vistos, nombre](QWidget*) {
            vistos.push_back({nombre, g_listados.sql_listado.tipo, g_listados.sql_listado.id});
        };
    };
    PantallaSustituta clientes(QStringLiteral("Ficha_Listado_Pagos"), anotar(QStringLiteral("Ficha_Listado_Pagos")));
    PantallaSustituta propietarios(QStringLiteral("Ficha_Listados_Recibos_Propietarios"),
                                   anotar(QStringLiteral("Ficha_Listados_Recibos_Propietarios")));
    en_la_ficha([&](Ficha_Propietario& f) {
        pulsar(f.Menu_Opciones[2]);
        pulsar(f.Menu_Opciones[4]);
    });
    ver_ficha_casa(QString::number(id));
    // The entries are read by position below, so the count has to be right first.
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[0].pantalla, "Ficha_Listado_Pagos");
    EXPECT_EQ(vistos[0].tipo, PresetListado::Tipo::RecibosDeCasa);
    EXPECT_EQ(vistos[0].id, QString::number(id));
    EXPECT_EQ(vistos[1].pantalla, "Ficha_Listados_Recibos_Propietarios");
    EXPECT_EQ(vistos[1].tipo, PresetListado::Tipo::PagosPropietarioDeCasa);
    EXPECT_EQ(vistos[1].id, QString::number(id));
}

// Asking for a property while a card is open refills that card instead of stacking a second one.
// Nothing of the earlier property may remain, not even the unmasked owner data.
TEST_F(FichaPropietario, AbiertaDesdeArribaSeRellenaEnSuSitio)
{
    const qint64 a = casa_guardada();
    // It has no owner, no civil status and a retention of 0, so whatever is left over from the
    // first property would be visible.
    const qint64 b = nueva_casa({{"referencia", "B"}, {"direccion_casa", "Calle B"}, {"retencion", 0.0}});
    en_la_ficha([&](Ficha_Propietario& f) {
        // Unmasks the owner first; the check on the echo mode below then shows that a refill masks
        // it again.
        pulsar(f.Picture_Mostrar_Datos);
        ver_ficha_casa(QString::number(b)); // as a screen opened from the card would
        // The card registered as open is the very object this step was given.
        EXPECT_EQ(&f, &pantalla<Ficha_Propietario>());
        EXPECT_EQ(f.id_casa_ficha, QString::number(b));
        EXPECT_EQ(f.Text_Vivienda[0]->text(), QStringLiteral("Calle B"));
        EXPECT_EQ(f.Text_Propietario[0]->text(), QString()); // nothing of the property before
        EXPECT_EQ(f.Text_Propietario[0]->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(f.Text_Vivienda[11]->isHidden());
        for (QRadioButton* r : f.Estado_Civil) EXPECT_FALSE(r->isChecked());
    });
    ver_ficha_casa(QString::number(a));
    // One dialog in the record, although two properties were shown.
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Propietario"});
}

// The owner of a stored property is copied into a new one and then changed, and the change is
// offered to the owner's other properties. The copied telephone, 611, has to be remembered, since
// those rows are still found by it when the box already says 622.
TEST_F(FichaPropietario, CopiaDelPropietarioYPropagacion)
{
    // Only this property has an e-mail and a civil status, so the copied values tell which of the
    // two rows was picked.
    const qint64 a = nueva_casa({{"nombre", "Luis"},
                                 {"apellidos", "Paz"},
                                 {"telefono", "611"},
                                 {"email", "l@p.es"},
                                 {"estado_civil", "Viudo/a"},
                                 {"direccion_casa", "A"}});
    const qint64 b =
        nueva_casa({{"nombre", "Luis"}, {"apellidos", "Paz"}, {"telefono", "611"}, {"direccion_casa", "B"}});
    en_la_ficha([&](Ficha_Propietario& f) {
        // Typed beforehand to show that the copy overwrites what the box held.
        f.Text_Propietario[10]->setText(QStringLiteral("antes"));
        // The picker opens from inside this step, so its own step is queued just before the press
        // that shows it.
        modal.pasos.push_back([&](QDialog& d) {
            auto& p = static_cast<Ficha_Buscar_Propietarios&>(d);
            p.Text_Cliente[0]->setText(QStringLiteral("lu"));
            pulsar(p.Command_Buscar);
            EXPECT_EQ(p.grid_buscar->filas(), 2);
            doble_pulsar_celda(p.grid_buscar, 0);
            return 1;
        });
        pulsar(f.Picture_Buscar_Propietario);
        EXPECT_EQ(f.Text_Propietario[0]->text(), QStringLiteral("Luis"));
        EXPECT_EQ(f.Text_Propietario[10]->text(), QStringLiteral("l@p.es"));
        EXPECT_TRUE(f.Estado_Civil[2]->isChecked());
        EXPECT_TRUE(f.cambios_propietario);
        // The pick is used up. If it stayed set, the next activation of the card would copy the
        // owner again over what the user types.
        EXPECT_TRUE(g_casas.id_casa_propietario_copiar.isEmpty());
        EXPECT_EQ(f.Text_Vivienda[0]->text(), QString()); // the property's own fields stay
        f.Text_Propietario[6]->setText(QStringLiteral("622"));
        f.Text_Vivienda[13]->setText(QStringLiteral("N1"));
        f.Text_Vivienda[0]->setText(QStringLiteral("Nueva"));
        // Two answers for two messages: the first closes the notice that the property is stored,
        // the second agrees to carry the change to the other properties.
        mensajes.responder({Respuesta::Aceptar, Respuesta::Si});
        pulsar(f.Guardar_Casa);
        EXPECT_EQ(mensajes.ultimo().texto,
                  QStringLiteral("La ficha del propietario ha sido modificada en sus otras viviendas"));
    });
    abrir_ficha_casa_nueva(nullptr);
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Propietario", "Ficha_Buscar_Propietarios"}));
    for (qint64 id : {a, b}) EXPECT_EQ(columna(id, "telefono").toString(), QStringLiteral("622"));
    // The two existing properties and the new one; the propagation changes rows and adds none.
    EXPECT_EQ(filas("casas"), 3);

    // A row gone meanwhile: message, nothing copied, the pick stays pending.
    en_la_ficha([&](Ficha_Propietario& f) {
        // An id without a row, as if the chosen property had been deleted before the card came
        // back to the front.
        g_casas.id_casa_propietario_copiar = QStringLiteral("999");
        mensajes.vistos.clear();
        pulsar(f.Command_Provincia); // any screen opened from the card activates it again
        EXPECT_EQ(mensajes.textos(),
                  QStringList{"No se han encontrado los datos del propietario, vuelva a seleccionarlo"});
        EXPECT_EQ(g_casas.id_casa_propietario_copiar, QStringLiteral("999"));
        EXPECT_EQ(f.Text_Propietario[0]->text(), QString());
    });
    abrir_ficha_casa_nueva(nullptr);
}

// The grid belongs to the property on the card, even when the shared selection points elsewhere.
// Its amounts are tied to seasons and not to row numbers, because adding a season can shift the
// rows.
TEST_F(FichaPropietario, TarifasDeLaPropiaCasa)
{
    const qint64 verano = conexion().insertar("temporadas_alquiler", {{"temporada", "Verano"}}).id;
    const qint64 alta = conexion().insertar("temporadas_alquiler", {{"temporada", "Alta"}}).id;
    const qint64 a = casa_guardada();
    const qint64 b =
        nueva_casa({{"referencia", "B"}, {"direccion_casa", "Calle B"}, {"nombre", "Eva"}, {"apellidos", "Sanz"}});
    conexion().insertar("info_temporadas_alquiler", {{"id_temporada", verano}, {"id_casa", a}, {"importe", 1234.5}});
    en_la_ficha([&](Ficha_Propietario& f) {
        g_casas.id_casa_seleccionada = QString::number(b); // another screen changed it: it does not count
        f.SSTab->setCurrentIndex(2);
        ASSERT_EQ(f.grid_temporadas->rowCount(), 2);
        // "Alta" was created after "Verano" but is listed first, as the rows go by name.
        EXPECT_EQ(f.grid_temporadas->item(0, 1)->text(), QStringLiteral("Alta"));
        // A season without a stored amount shows "0" on the first load, while a stored 1234.5
        // shows as "1234,5".
        EXPECT_EQ(f.grid_temporadas->item(0, 2)->text(), QStringLiteral("0"));
        EXPECT_EQ(f.grid_temporadas->item(1, 2)->text(), QStringLiteral("1234,5"));
        pulsar_celda(f.grid_temporadas, 0, 2);
        EXPECT_FALSE(f.Text_Temporada->isHidden());
        f.Text_Temporada->setText(QStringLiteral("800"));
        // Return puts the amount into the cell with two decimals and moves to the next row, so a
        // column of prices can be typed without the mouse.
        tecla(f.Text_Temporada, Qt::Key_Return);
        EXPECT_EQ(f.grid_temporadas->item(0, 2)->text(), QStringLiteral("800,00"));
        EXPECT_EQ(f.grid_temporadas->currentRow(), 1);
        // Back to the tab: the typed amount stays.
        f.SSTab->setCurrentIndex(0);
        f.SSTab->setCurrentIndex(2);
        EXPECT_EQ(f.grid_temporadas->item(0, 2)->text(), QStringLiteral("800,00"));
        // A season added before the others: each amount keeps its season.
        pulsar(f.Command_Añadir);
        // "Abril" sorts before the others, so "Alta" moves from row 0 to row 1 and "Verano" from 1
        // to 2. Amounts kept by row number would now belong to the wrong seasons.
        f.Text_Opcion->setText(QStringLiteral("Abril"));
        pulsar(f.Command_Guardar);
        pulsar(f.Command_Cerrar);
        ASSERT_EQ(f.grid_temporadas->rowCount(), 3);
        EXPECT_EQ(f.grid_temporadas->item(0, 1)->text(), QStringLiteral("Abril"));
        EXPECT_EQ(f.grid_temporadas->item(0, 2)->text(), QString());
        EXPECT_EQ(f.grid_temporadas->item(1, 2)->text(), QStringLiteral("800,00"));
        EXPECT_EQ(f.grid_temporadas->item(2, 2)->text(), QStringLiteral("1234,5"));
        pulsar(f.Modificar_Casa);
    });
    ver_ficha_casa(QString::number(a));
    const ImportesCasa de_a = importes_temporadas(a);
    EXPECT_EQ(de_a.importes.value(alta), 800.0);
    EXPECT_EQ(de_a.importes.value(verano), 1234.5);
    // The new season counts as well, although its cell was left empty.
    EXPECT_EQ(de_a.importes.size(), 3);
    EXPECT_TRUE(importes_temporadas(b).importes.isEmpty());

    // Another card shows its own amounts; a bad amount refuses the save.
    en_la_ficha([&](Ficha_Propietario& f) {
        f.SSTab->setCurrentIndex(2);
        // Row 1 is "Alta", for which the first property has 800. Here it must show that this
        // property has no amount of its own.
        EXPECT_EQ(f.grid_temporadas->item(1, 2)->text(), QStringLiteral("0"));
        f.grid_temporadas->item(1, 2)->setText(QStringLiteral("mil"));
        mensajes.vistos.clear();
        pulsar(f.Modificar_Casa);
        EXPECT_EQ(mensajes.textos(), QStringList{"Ocurrió un Error: No coinciden los tipos"});
    });
    ver_ficha_casa(QString::number(b));
    // The refusal covers the whole grid: the rows with a valid figure are not stored either.
    EXPECT_TRUE(importes_temporadas(b).importes.isEmpty());
}

// Three helpers of the card on one stored property: the client's price, the choice of a town that
// fills in the province, and Nuevo, which turns the card back into one for a new property.
TEST_F(FichaPropietario, CalculadoraPoblacionYNuevo)
{
    const qint64 a = casa_guardada();
    // Two towns share a name, so looking the province up by name could return the wrong one. The
    // id kept here tells them apart.
    const qint64 pueblo1 =
        conexion().insertar("poblaciones", {{"poblacion", "Villanueva"}, {"provincia", "Cuenca"}}).id;
    conexion().insertar("poblaciones", {{"poblacion", "Villanueva"}, {"provincia", "Badajoz"}});
    g_ajustes.simbolo_moneda = QStringLiteral("$");
    en_la_ficha([&](Ficha_Propietario& f) {
        struct Caso {
            QString importe, comision, resultado;
        };
        const Caso casos[] = {
            {"650,00", "10,00", "Total: 715 $"},
            {"1.250,00", "8", "Total: 1350 $"},
            {"655,5", "0", "Total: 655,5 $"},
            {"650", "diez", "Para calcular el importe tiene que indicar un porcentaje de comisión"},
            {"", "10", "Indique un importe para calcular la comisión"},
            // A price past the range is told so, not shown clipped, naming the box the
            // save names: the amount, the commission, or the price they give.
            {"900", "999.999.999.999", kPrecioFueraDeRango},
            {"999.999.999.999,99", "10", kPrecioFueraDeRango},
            {"1e20", "0", kImporteFueraDeRango},
            {"1e20", "10", kImporteFueraDeRango},
            {"12345678901234", "10", kImporteFueraDeRango},
            {"900", "9.999.999.999.999", kComisionFueraDeRango},
        };
        for (const Caso& c : casos) {
            f.Label_Precio->setText("Total: 1 $"); // an earlier result never stands for this one
            mensajes.vistos.clear();
            f.Text_Vivienda[7]->setText(c.importe);
            f.Text_Vivienda[8]->setText(c.comision);
            pulsar(f.Calcular_Precio);
            // A case ends either in a message or in the label, so one expected text serves for
            // both.
            const QString visto = mensajes.vistos.empty() ? f.Label_Precio->text() : mensajes.visto(0).texto;
            EXPECT_EQ(visto, c.resultado) << c.importe.toStdString() << " " << c.comision.toStdString();
            if (!mensajes.vistos.empty() && c.resultado.contains(" demasiado grande")) {
                EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
                // After a refusal for size the label is empty, so the total set at the start of
                // the round cannot be read as the answer.
                EXPECT_EQ(f.Label_Precio->text(), "");
            }
        }
        // Town to province by the town's id: the second Villanueva is in Badajoz.
        f.Text_Vivienda[2]->clear();
        pulsar(f.Picture_Carpeta_Poblaciones);
        ASSERT_EQ(f.Combo_Poblacion->count(), 2);
        // The order of two equal names in the list is not assumed. The id stored with each item
        // tells which one is the first town, and the other one is chosen.
        const int segunda = f.Combo_Poblacion->itemData(0).toLongLong() == pueblo1 ? 1 : 0;
        escoger(f.Combo_Poblacion, segunda);
        EXPECT_EQ(f.Text_Vivienda[1]->text(), QStringLiteral("Villanueva"));
        EXPECT_EQ(f.Text_Vivienda[2]->text(), QStringLiteral("Badajoz"));
        EXPECT_TRUE(f.Combo_Poblacion->isHidden());

        // Nuevo empties the boxes, keeps the notes, and the next save inserts.
        f.Text_Observaciones->setPlainText(QStringLiteral("notas"));
        pulsar(f.Command_Nuevo_Inmueble);
        EXPECT_EQ(f.Text_Vivienda[0]->text(), QString());
        EXPECT_EQ(f.Text_Observaciones->toPlainText(), QStringLiteral("notas"));
        EXPECT_TRUE(f.id_casa_ficha.isEmpty());
        EXPECT_FALSE(f.Guardar_Casa->isHidden());
        EXPECT_TRUE(f.Command_Imprimir->isHidden());
        rellenar_minimo(f, QStringLiteral("Otra"));
        pulsar(f.Guardar_Casa);
        // A different id shows that the save after Nuevo created a property. Had the card kept the
        // old id, the first one would have been overwritten; the last two checks confirm it was
        // not.
        EXPECT_NE(f.id_casa_ficha, QString::number(a));
    });
    ver_ficha_casa(QString::number(a));
    EXPECT_EQ(filas("casas"), 2);
    EXPECT_EQ(columna(a, "direccion_casa").toString(), QStringLiteral("Calle Sol 1"));
}

// The photo and the folder opened belong to the property on the card, and only certain files count
// as its photo.
TEST_F(FichaPropietario, FotoYCarpetaDeFotosDeLaPropiaCasa)
{
    const qint64 a = casa_guardada();
    const qint64 b = nueva_casa({{"referencia", "B"}, {"direccion_casa", "Calle B"}});
    QImage imagen(20, 10, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    QDir().mkpath(ruta(QStringLiteral("fotos/%1").arg(a)));
    // The extension is in capitals, so the search for a photo has to ignore case.
    ASSERT_TRUE(imagen.save(ruta(QStringLiteral("fotos/%1/SALON.JPG").arg(a)), "JPG"));
    // A .png is not taken as the photo. Its content is no real image either, since it is not meant
    // to be loaded.
    escribir_fichero(QStringLiteral("fotos/%1/plano.png").arg(b), QByteArray("png"));
    en_la_ficha([&](Ficha_Propietario& f) {
        EXPECT_EQ(QFileInfo(f.foto_actual).fileName(), QStringLiteral("SALON.JPG"));
        EXPECT_FALSE(f.Picture_Img->pixmap().isNull());
        pulsar(f.Picture_Img);
        g_casas.id_casa_actual = QString::number(b); // changed by a screen above: the card keeps its own
        pulsar(f.Picture_Fotos);
        // First the photo, opened by a click on the picture, then the folder. The folder is still
        // that of the first property, though the shared id had been changed in between.
        EXPECT_EQ(escritorio.abiertos, (QStringList{f.foto_actual, ruta(QStringLiteral("fotos/%1").arg(a))}));
    });
    ver_ficha_casa(QString::number(a));
    en_la_ficha([&](Ficha_Propietario& f) {
        EXPECT_TRUE(f.foto_actual.isEmpty()); // only .png files
        pulsar(f.Picture_Img);
        // The count is still the two of the first card: with no photo, a click on the picture
        // opens nothing.
        EXPECT_EQ(escritorio.abiertos.size(), 2);
    });
    ver_ficha_casa(QString::number(b));
}

// A season reached by the arrow keys fills the box as a click does: Modificar renames
// the season the box shows, never the one clicked before.
TEST_F(FichaPropietario, LaCajaDeTemporadasSigueLaFilaQueAlcanzanLasFlechas)
{
    // Declared outside the step so that the list as seen on the card can be compared after it
    // closes.
    QStringList listadas;
    en_la_ficha([&](Ficha_Propietario& f) {
        f.SSTab->setCurrentIndex(2);
        pulsar(f.Command_Añadir);
        // Added in alphabetical order, so the rows of the list match the order of the ids read at
        // the end.
        for (const char* t : {"Alta", "Baja", "Media"}) {
            f.Text_Opcion->setText(QString::fromUtf8(t));
            pulsar(f.Command_Guardar);
        }
        ASSERT_EQ(f.List_Combo->count(), 3);
        ASSERT_TRUE(pulsar_celda(f.List_Combo, 0, 0));
        // Moves from "Alta" to "Baja" without a click, which a handler that listens to clicks
        // alone would miss.
        ASSERT_TRUE(tecla(f.List_Combo, Qt::Key_Down));
        const QString reached = f.List_Combo->item(1)->text();
        EXPECT_EQ(f.Text_Opcion->text(), reached);
        ASSERT_TRUE(reescribir(f.Text_Opcion, reached + " Nueva"));
        ASSERT_TRUE(pulsar(f.Command_Modificar));
        for (int i = 0; i < f.List_Combo->count(); ++i) listadas << f.List_Combo->item(i)->text();
    });
    abrir_ficha_casa_nueva(nullptr);
    QStringList guardadas;
    for (Consulta q = conexion().consulta(QStringLiteral("select temporada from temporadas_alquiler order by id"));
         !q.eof(); q.siguiente())
        guardadas << q.texto(QStringLiteral("temporada"));
    // If the panel still remembered the clicked row, "Alta" would have been renamed to "Baja
    // Nueva" and "Baja" would be unchanged.
    EXPECT_EQ(guardadas, QStringList({"Alta", "Baja Nueva", "Media"}));
    EXPECT_EQ(listadas, QStringList({"Alta", "Baja Nueva", "Media"}));
}

// Goes through the season panel from an empty catalogue to an empty catalogue. The messages are
// left to add up and compared in one go at the end, so an added or removed step shifts the whole
// list.
TEST_F(FichaPropietario, PanelDeTemporadasRechazaYConfirma)
{
    en_la_ficha([&](Ficha_Propietario& f) {
        f.SSTab->setCurrentIndex(2);
        EXPECT_FALSE(f.Label_Temporadas->isHidden()); // an empty catalogue
        // The single row is an empty filler and no season, which is why the click below must not
        // open the box for an amount.
        EXPECT_EQ(f.grid_temporadas->rowCount(), 1);
        pulsar_celda(f.grid_temporadas, 0, 2);
        EXPECT_TRUE(f.Text_Temporada->isHidden());
        pulsar(f.Command_Añadir);
        EXPECT_TRUE(f.Label_Temporadas->isHidden());
        // There is nothing to rename until a season is chosen; the button comes up after the click
        // on the list.
        EXPECT_TRUE(f.Command_Modificar->isHidden());
        // Pressed with the box empty, which gives the first message of the list.
        pulsar(f.Command_Guardar);
        f.Text_Opcion->setText(QStringLiteral("Verano"));
        pulsar(f.Command_Guardar);
        f.Text_Opcion->setText(QStringLiteral("VERANO"));
        pulsar(f.Command_Guardar);
        // The second attempt differed only in case and was refused, so one season is listed.
        ASSERT_EQ(f.List_Combo->count(), 1);
        pulsar_celda(f.List_Combo, 0, 0);
        EXPECT_FALSE(f.Command_Modificar->isHidden());
        EXPECT_EQ(f.Text_Opcion->text(), QStringLiteral("Verano"));
        f.Text_Opcion->setText(QStringLiteral("Verano alto"));
        pulsar(f.Command_Modificar);
        EXPECT_EQ(f.List_Combo->item(0)->text(), QStringLiteral("Verano alto"));
        mensajes.responder({Respuesta::No});
        pulsar(f.Command_Eliminar);
        EXPECT_EQ(filas("temporadas_alquiler"), 1);
        // No answer is prepared this time, which lets the deletion go ahead.
        pulsar(f.Command_Eliminar);
        EXPECT_EQ(filas("temporadas_alquiler"), 0);
        EXPECT_EQ(f.List_Combo->count(), 0);
        // The question is asked again even with nothing chosen. The missing season is noticed
        // after the answer, which gives the last two messages.
        pulsar(f.Command_Eliminar); // nothing chosen any more
        pulsar(f.Command_Cerrar);
        EXPECT_TRUE(f.Frame_Añadir->isHidden());
    });
    abrir_ficha_casa_nueva(nullptr);
    const QString eliminar = QStringLiteral("Si se elimina una temporada, se perderán TODAS las referencias a esa "
                                            "temporada en las viviendas. ¿Desea Continuar?");
    EXPECT_EQ(mensajes.textos(),
              (QStringList{"Debe indicar un texto para el menú", "Los datos se han guardado correctamente.",
                           "Ya existe en el menú el texto indicado, debe indicar otro.",
                           "Los datos se han modificado correctamente", eliminar, eliminar,
                           "La temporada ha sido eliminada correctamente.", eliminar,
                           "No se ha podido encontrar el registro, vuelva a seleccionarlo"}));
    const Icono esperados[] = {Icono::Critico, Icono::Informacion, Icono::Critico, Icono::Informacion, Icono::Ninguno,
                               Icono::Ninguno, Icono::Informacion, Icono::Ninguno, Icono::Critico};
    // Bounded by both lengths, because the comparison above does not stop the test when the number
    // of messages is wrong.
    for (size_t i = 0; i < mensajes.vistos.size() && i < std::size(esperados); ++i)
        EXPECT_EQ(mensajes.vistos[i].icono, esperados[i]) << i;
}

} // namespace
