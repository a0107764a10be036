#include "support/correr_suite.h"

#include "core/aplicacion.h"
#include "core/lista.h"
#include "data/almacen_lista.h"
#include "support/dobles.h"
#include "support/hilos_al_salir.h"
#include "support/pantallas_suite.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace velmora::prueba {

namespace {
// Also after the tests that do not use the common fixture. The memory the big lists
// kept goes back at once: each test starts without it, whatever ran before.
class CierrePantallas : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        cerrar_pantallas_abiertas();
        soltar_memoria_listas();
    }
};
} // namespace

int correr_suite(int argc, char** argv)
{
    esperar_hilos_al_salir();
    // The program's own application object: an exception a handler lets through is
    // shown as the user would see it, not the end of the suite.
    Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    // As the program: Spanish dialogs, the mapped fonts, the icon.
    preparar_aplicacion();
    // Every test starts from the registry of screens the suite's subsystems make, so
    // that what is greyed in a test is what is greyed for the user of those subsystems.
    registrar_pantallas_suite();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CierrePantallas);
    return RUN_ALL_TESTS();
}

} // namespace velmora::prueba
