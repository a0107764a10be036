// Month names both ways, meses.ini and the list fillers.

#include "core/controles.h"
#include "core/listas_meses.h"
#include "core/pantalla.h"
#include "data/base_datos.h"
#include "data/ini.h"
#include "data/traspasos_comunes.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pasos_listas.h"
#include "support/pulsar.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QListWidget>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Tests the conversion between month names and numbers, the meses.ini file behind it, and the
// lists of months, years, fonts and sizes with the way their boxes step. A successful conversion
// leaves its result in g_comun.mes_convertido, and text that is not recognised gives back what is
// there, so the order of calls inside a test matters. Tests that need meses.ini write it first
// with escribir_meses_ini; one checks the lookups without it. The later tests put lists into a
// Pantalla's boxes, set or type a text, send a key or a wheel step and compare the text shown and
// the choices reported.
class Meses : public EntornoPrueba {};

// The item texts in list order, so that one comparison covers count, order and spelling; an empty
// box gives an empty list.
QStringList entradas(const QComboBox& c)
{
    QStringList r;
    for (int i = 0; i < c.count(); ++i) r << c.itemText(i);
    return r;
}

TEST_F(Meses, MesesIniLlevaLosNombresDelSistemaEnEspanol)
{
    escribir_meses_ini();
    const QString fichero = ruta(QStringLiteral("meses.ini"));
    EXPECT_EQ(leer_ini("Configuracion_Meses", "Enero", fichero, "?"), "enero");
    EXPECT_EQ(leer_ini("Configuracion_Meses", "Septiembre", fichero, "?"), "septiembre");
    EXPECT_EQ(nombre_mes_idioma(QStringLiteral("Diciembre")), "diciembre");
    const QByteArray texto = leer_fichero(QStringLiteral("meses.ini"));
    EXPECT_TRUE(texto.startsWith("[Configuracion_Meses]\nEnero=enero\nFebrero=febrero\n"));
    EXPECT_TRUE(texto.endsWith("Diciembre=diciembre\n"));
    // Writing must replace the file: keys appended to the twelve already there would change the
    // bytes compared below.
    escribir_meses_ini(); // rewritten at every start, still twelve keys
    EXPECT_EQ(leer_fichero(QStringLiteral("meses.ini")), texto);
}

TEST_F(Meses, SacarNumeroMesEnCualquierMayuscula)
{
    escribir_meses_ini();
    const std::vector<std::pair<const char*, const char*>> casos = {{"MARZO", "3"},      {"marzo", "3"},
                                                                    {"Marzo", "3"},      {"Enero", "1"},
                                                                    {"diciembre", "12"}, {"SePtIeMbRe", "9"}};
    for (const auto& [nombre, numero] : casos)
        EXPECT_EQ(sacar_numero_mes(QString::fromUtf8(nombre)), QString::fromUtf8(numero)) << nombre;
    // Round trip through the capitalised names. The number comes back without a leading zero ("3",
    // not "03"), while sacar_nombre_mes takes two digits, so one's result cannot be fed straight
    // to the other for months 1 to 9.
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(sacar_numero_mes(nombre_mes(m)), QString::number(m));
}

TEST_F(Meses, LoQueNoEsUnMesDevuelveElValorAnterior)
{
    escribir_meses_ini();
    // Seeds the value that unrecognised text must give back. No case may change it, so each one
    // starts again from "5". A leading blank is not trimmed, an abbreviation is not completed, and
    // a number is not a name.
    g_comun.mes_convertido = QStringLiteral("5");
    for (const char* t : {"Todos", "", " marzo", "Mar", "13"}) {
        EXPECT_EQ(sacar_numero_mes(QString::fromUtf8(t)), "5") << t;
        EXPECT_EQ(g_comun.mes_convertido, "5");
    }
}

TEST_F(Meses, SinMesesIniSeReconoceElNombreEspanol)
{
    // With the file present the lookups below could be answered from it, and the test would say
    // nothing about the fallback. Without it nombre_mes_idioma gives its argument back unchanged,
    // capital included.
    ASSERT_FALSE(QFile::exists(ruta(QStringLiteral("meses.ini"))));
    EXPECT_EQ(sacar_numero_mes(QStringLiteral("diciembre")), "12");
    EXPECT_EQ(nombre_mes_idioma(QStringLiteral("Mayo")), "Mayo");
}

TEST_F(Meses, SacarNombreMesSoloConDosCifras)
{
    EXPECT_EQ(sacar_nombre_mes(QStringLiteral("07")), "Julio");
    EXPECT_EQ(g_comun.mes_convertido, "Julio");
    EXPECT_EQ(sacar_nombre_mes(QStringLiteral("7")), "Julio"); // previous value
    EXPECT_EQ(sacar_nombre_mes(QString::number(11)), "Noviembre");
    EXPECT_EQ(sacar_nombre_mes(QStringLiteral("01")), "Enero");
    EXPECT_EQ(sacar_nombre_mes(QStringLiteral("12")), "Diciembre");
    // Out of range and null both give the last name converted, here from the "12" just above;
    // moving these lines changes what they must expect.
    EXPECT_EQ(sacar_nombre_mes(QStringLiteral("13")), "Diciembre");
    EXPECT_EQ(sacar_nombre_mes(QString()), "Diciembre");
}

TEST_F(Meses, MesActualConMayusculaYReconocido)
{
    escribir_meses_ini();
    const QString mes = mes_actual();
    EXPECT_EQ(mes, nombre_mes(QDate::currentDate().month()));
    // The file just written holds the names in lower case, so the capital cannot be taken from it
    // as it stands.
    EXPECT_TRUE(mes[0].isUpper());
    EXPECT_EQ(sacar_numero_mes(mes), QString::number(QDate::currentDate().month()));
}

TEST_F(Meses, ListasDeMeses)
{
    QComboBox combo;
    // Leftovers that the filler must clear: added to instead of replaced, the list would count 2 +
    // 13 = 15.
    combo.addItems({"x", "y"});
    rellenar_lista_meses_todos(&combo);
    ASSERT_EQ(combo.count(), 13);
    EXPECT_EQ(combo.itemText(0), "Todos");
    EXPECT_EQ(combo.itemText(1), "Enero");
    EXPECT_EQ(combo.itemText(12), "Diciembre");
    // The filler chooses nothing: the screen does that afterwards.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.currentText(), QString());

    rellenar_lista_meses(&combo);
    EXPECT_EQ(entradas(combo), nombres_meses());

    QListWidget lista;
    lista.addItem(QStringLiteral("z"));
    rellenar_lista_meses_todos(&lista);
    ASSERT_EQ(lista.count(), 13);
    EXPECT_EQ(lista.item(0)->text(), "Todos");
    rellenar_lista_meses(&lista);
    ASSERT_EQ(lista.count(), 12);
    EXPECT_EQ(lista.item(8)->text(), "Septiembre");
    EXPECT_EQ(lista.currentRow(), -1);

    // QComboBox makes the first item current when items go into an empty box, so a filler has to
    // undo that to leave the choice to the screen. The same box is then refilled with fonts, again
    // with none current.
    QComboBox anios;
    rellenar_lista_anios(&anios);
    EXPECT_EQ(anios.currentIndex(), -1);
    rellenar_lista_fuentes(&anios);
    EXPECT_EQ(anios.currentIndex(), -1);
}

TEST_F(Meses, AniosHastaElAnioQueViene)
{
    QComboBox combo;
    const int siguiente = QDate::currentDate().year() + 1;
    rellenar_lista_anios(&combo);
    EXPECT_EQ(combo.itemText(0), "2019");
    EXPECT_EQ(combo.itemText(combo.count() - 1), QString::number(siguiente));
    // Both ends are included: in 2025 the list would run from 2019 to 2026, which is 2026 - 2019 +
    // 1 = 8 entries.
    EXPECT_EQ(combo.count(), siguiente - 2019 + 1);
    rellenar_lista_anios(&combo, 2023);
    EXPECT_EQ(combo.itemText(0), "2023");
    EXPECT_EQ(combo.count(), siguiente - 2023 + 1);
}

TEST_F(Meses, FuentesYTamanos)
{
    QComboBox combo;
    rellenar_lista_fuentes(&combo);
    EXPECT_EQ(entradas(combo),
              QStringList({"Times New Roman", "Segoe UI", "Arial", "Courier", "Courier New", "Tahoma"}));
    rellenar_lista_tamanos(&combo);
    EXPECT_EQ(entradas(combo), QStringList({"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24"}));
}

// Set by the screen, a value of the list is the current item, the one the arrow keys
// step from; a value not in the list leaves no item current, so that no earlier item's
// id goes with it.
TEST_F(Meses, LaListaMuestraSuElementoONingunoYLasFlechasPasanDesdeEl)
{
    // Both kinds of box are tried because they treat unlisted text differently: an editable one
    // keeps it in its line edit, one without can show only its items and so reads back empty.
    for (const bool editable : {true, false}) {
        Pantalla p;
        QComboBox* l = crear_control<Desplegable>(&p, QStringLiteral("Combo_Casas"), 150, 150, 2400, 315);
        l->setEditable(editable);
        llenar_lista(l, {elemento_lista("Calle Sol", 7), elemento_lista("Calle Mar", 8)});
        poner_texto_lista(l, "Calle Mar");
        EXPECT_EQ(l->currentIndex(), 1);
        EXPECT_EQ(l->currentData(), QVariant(8));
        poner_texto_lista(l, "Calle Luna");
        EXPECT_EQ(l->currentIndex(), -1) << editable;
        EXPECT_FALSE(l->currentData().isValid()) << editable;
        EXPECT_EQ(l->currentText(), editable ? "Calle Luna" : "") << editable;
    }
    Pantalla p;
    QComboBox* mes = crear_control<Desplegable>(&p, QStringLiteral("Combo_Mes"), 150, 150, 2400, 315);
    QComboBox* anio = crear_control<Desplegable>(&p, QStringLiteral("Combo_Año"), 150, 600, 2400, 315);
    for (QComboBox* c : {mes, anio}) c->setEditable(true);
    rellenar_lista_meses(mes);
    rellenar_lista_anios(anio, 2015);
    p.show();
    // The first and last months matter here because they have a neighbour on one side only.
    for (const char* m : {"Enero", "Junio", "Diciembre"}) {
        poner_texto_lista(mes, m);
        EXPECT_TRUE(pasa_desde_lo_mostrado(mes)) << m;
    }
    poner_texto_lista(anio, "2015");
    EXPECT_TRUE(pasa_desde_lo_mostrado(anio));
    poner_texto_lista(anio, QString::number(QDate::currentDate().year()));
    EXPECT_TRUE(pasa_desde_lo_mostrado(anio));
    // A year typed outside the list steps to the list's year next to it, never from an
    // item current before; any other text that names no item steps from none.
    const QString ultimo = anio->itemText(anio->count() - 1);
    // Typed years are placed by value: 2010 lies before the list, so Down enters at 2015 and Up
    // has nowhere to go; 2999 lies after it, so Up enters at the last year and Down stays. "Mes
    // 13" has no place, so it steps as from index -1: Down gives item 0, Enero, and Up leaves the
    // text.
    const struct {
        QComboBox* lista;
        const char* tecleado;
        Qt::Key tecla;
        QString esperado;
    } ajenos[] = {{anio, "2010", Qt::Key_Down, "2015"},   {anio, "2010", Qt::Key_Up, "2010"},
                  {anio, "2999", Qt::Key_Up, ultimo},     {anio, "2999", Qt::Key_Down, "2999"},
                  {mes, "Mes 13", Qt::Key_Down, "Enero"}, {mes, "Mes 13", Qt::Key_Up, "Mes 13"}};
    for (const auto& k : ajenos) {
        // Item 2 is Marzo or 2017. A step taken from it instead of from the typed text would give
        // Abril or Febrero, 2018 or 2016, none of which is expected.
        k.lista->setCurrentIndex(2); // another item current before the typing
        reescribir(k.lista->lineEdit(), QString::fromUtf8(k.tecleado));
        ASSERT_EQ(k.lista->currentText(), QString::fromUtf8(k.tecleado));
        EXPECT_TRUE(tecla(k.lista, k.tecla));
        EXPECT_EQ(k.lista->currentText(), k.esperado)
            << k.tecleado << " " << (k.tecla == Qt::Key_Up ? "Arriba" : "Abajo");
    }
}

// The wheel steps as the arrow keys do, from the text the box shows, typed without
// Enter and in any case; each step is the user's choice, which the screen lists again
// (once), a step from a year typed outside the list included.
TEST_F(Meses, LaRuedaYLasFlechasPasanDesdeLoEscritoYEscogen)
{
    Pantalla p;
    QComboBox* mes = crear_control<Desplegable>(&p, QStringLiteral("Combo_Mes"), 150, 150, 2400, 315);
    QComboBox* anio = crear_control<Desplegable>(&p, QStringLiteral("Combo_Año"), 150, 600, 2400, 315);
    QStringList escogidos;
    for (QComboBox* c : {mes, anio}) {
        c->setEditable(true);
        // The box is captured by value because c is the loop's variable and is gone when the
        // callback runs; escogidos is captured by reference so that both boxes write to one
        // record.
        al_escoger(c, &p, [&escogidos, c](int i) { escogidos << c->itemText(i); });
    }
    rellenar_lista_meses(mes);
    rellenar_lista_anios(anio, 2015);
    ASSERT_TRUE(activar_ventana(&p));
    const QString ultimo = anio->itemText(anio->count() - 1);
    // The order must match the gestos names below, which are indexed with these values.
    enum Gesto { Arriba, Abajo, RuedaArriba, RuedaAbajo };
    const struct {
        QComboBox* lista;
        const char* tecleado;
        Gesto gesto;
        QString esperado; // "" when the step chooses nothing
    } casos[] = {
        {mes, "Julio", RuedaAbajo, "Agosto"}, {mes, "Julio", RuedaArriba, "Junio"},
        {mes, "julio", RuedaAbajo, "Agosto"}, {mes, "JULIO", Arriba, "Junio"},
        {mes, "julio", Abajo, "Agosto"},      {mes, "Mes 13", RuedaAbajo, "Enero"},
        {mes, "Mes 13", RuedaArriba, ""},     {anio, "2016", RuedaAbajo, "2017"},
        {anio, "2010", RuedaAbajo, "2015"},   {anio, "2010", Abajo, "2015"},
        {anio, "2999", RuedaArriba, ultimo},  {anio, "2999", Arriba, ultimo},
        {anio, "2010", RuedaArriba, ""},      {anio, "2999", RuedaAbajo, ""},
    };
    for (const auto& k : casos) {
        const QString tecleado = QString::fromUtf8(k.tecleado);
        static const char* const gestos[] = {"Arriba", "Abajo", "rueda arriba", "rueda abajo"};
        const std::string caso = k.tecleado + std::string(", ") + gestos[k.gesto];
        k.lista->setCurrentIndex(2); // another item current before the typing
        reescribir(k.lista->lineEdit(), tecleado);
        ASSERT_EQ(k.lista->currentText(), tecleado);
        // Cleared right before the gesture, so that nothing reported while the item was set or the
        // text typed counts as the gesture's choice.
        escogidos.clear();
        switch (k.gesto) {
        case Arriba: EXPECT_TRUE(tecla(k.lista, Qt::Key_Up)); break;
        case Abajo: EXPECT_TRUE(tecla(k.lista, Qt::Key_Down)); break;
        // A positive turn goes to the previous item, as Key_Up does, and a negative one to the
        // next.
        case RuedaArriba: EXPECT_TRUE(girar_rueda(k.lista, 1)); break;
        case RuedaAbajo: EXPECT_TRUE(girar_rueda(k.lista, -1)); break;
        }
        // An empty esperado means no step, so the box must still show what was typed.
        EXPECT_EQ(k.lista->currentText().toStdString(), (k.esperado.isEmpty() ? tecleado : k.esperado).toStdString())
            << caso;
        // Joining shows repeats: a step reported twice would read "Agosto|Agosto" and fail, and a
        // step that chooses nothing must leave the record empty.
        EXPECT_EQ(escogidos.join(u'|').toStdString(), k.esperado.toStdString()) << caso << ": chosen";
    }
}

// A year list starts at the earliest year the data holds when it is before the first
// year asked for.
TEST_F(Meses, LaListaDeAniosEmpiezaEnElPrimerAnioDeLosDatos)
{
    // With no rows yet the answer is 2019, the same year rellenar_lista_anios starts from by
    // default.
    EXPECT_EQ(primer_anio_datos({{"recibos_clientes", "año"}, {"alquilados", "fecha_desde"}}), 2019);
    const qint64 casa = nueva_casa("R1", "Calle Sol 1");
    const qint64 cliente = nuevo_cliente("Ana", "Ruiz");
    nuevo_recibo_cliente(casa, cliente, "Marzo", "2016");
    // Taken as a number, 16 would be the earliest year of all and the list would start there.
    nuevo_recibo_cliente(casa, cliente, "Marzo", "16"); // no year: passed over
    nueva_reserva("alquilados", casa, cliente, QDate(2014, 5, 1), QDate(2014, 6, 1));
    EXPECT_EQ(primer_anio_datos({{"recibos_clientes", "año"}}), 2016);
    // The earliest year over all the columns given wins, whether it comes from a year kept as text
    // (2016) or from a date (2014).
    EXPECT_EQ(primer_anio_datos({{"recibos_clientes", "año"}, {"alquilados", "fecha_desde"}}), 2014);
    // The second argument is the first year asked for. Data can only move the start back: 2016 is
    // later than 2010, so 2010 stands.
    EXPECT_EQ(primer_anio_datos({{"recibos_clientes", "año"}}, 2010), 2010);
    QComboBox c;
    rellenar_lista_anios(&c, primer_anio_datos({{"recibos_clientes", "año"}}));
    EXPECT_EQ(c.itemText(0), "2016");
}

} // namespace
