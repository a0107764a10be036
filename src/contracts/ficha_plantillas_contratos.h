#pragma once
// Ficha_Plantillas_Contratos: the agency writes its contract templates (formatted text
// with merge markers), stores, changes and deletes them.

#include "core/cajas.h"
#include "core/pantalla.h"

#include <QTextEdit>

class QAction;
class QLabel;
class QMimeData;
class QPushButton;
class QToolBar;

namespace velmora {

// The editor of a template. What it cuts and copies goes out as RTF and as plain
// text; what it takes in is RTF when the clipboard holds RTF, else plain text.
class EditorContrato : public QTextEdit {
    Q_OBJECT
public:
    explicit EditorContrato(QWidget* padre = nullptr);
    // Replaces the selection with the clipboard's content; an empty clipboard changes nothing.
    void pegar();
    // Inserts an RTF piece (a copied selection) with its pictures at the caret.
    void insertar_rtf(const QString& rtf);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* origen) const override;
    void insertFromMimeData(const QMimeData* origen) override;
};

// Aligns the paragraphs of the editor's selection. `alineacion` is a rich-edit
// alignment code: 1 left, 2 right, 3 centre, 4 justified.
void justificar_rich(QTextEdit* editor, int alineacion);

class Ficha_Plantillas_Contratos : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Plantillas_Contratos(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    QWidget* Picture_Tool = nullptr;
    QToolBar* tbToolBar = nullptr;
    Desplegable* Combo_Letra = nullptr;
    Desplegable* Combo_Tamaño = nullptr; // "Combo_Tamaño"
    QPushButton* Command_Logotipo = nullptr;
    QPushButton* Command_Restaurar = nullptr;
    QLabel* Label_Text0 = nullptr;
    Desplegable* Combo_Plantilla = nullptr;
    QLabel* Label_Text1 = nullptr;
    Desplegable* Combo_Campos = nullptr;
    EditorContrato* Text_Contrato = nullptr;
    QPushButton* Command_Eliminar = nullptr;
    QPushButton* Command_Modificar = nullptr;
    QPushButton* Command_Nueva = nullptr;

    // The toolbar's action of `clave` ("Cortar", "Negrita", "ColorLetra"...).
    QAction* boton(const QString& clave) const;

    void Combo_Plantilla_Click(int indice);
    void Combo_Campos_Click(int indice);
    void Combo_Letra_Change();
    void Combo_Tamaño_Click(int indice);
    void tbToolBar_ButtonClick(const QString& clave);
    void Command_Logotipo_Click();
    void Command_Nueva_Click();
    void Command_Modificar_Click();
    void Command_Eliminar_Click();
    void Command_Restaurar_Click();

protected:
    void cargar() override;

private:
    void rellenar_plantillas();
    // The template the name box stands for: the chosen entry's id while its text is
    // shown, else the template of the name typed; 0 when there is none.
    qint64 plantilla_elegida();
    void copiar();
};

} // namespace velmora
