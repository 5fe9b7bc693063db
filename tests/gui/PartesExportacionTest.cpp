// SPDX-License-Identifier: AGPL-3.0-or-later
// The contact ranges and the CSV report, shown by themselves.
#include "PartesPrueba.h"

namespace varnolt::prueba {
namespace {

TEST_F(Partes, RangosAtStart) {
    rangos = std::make_unique<gui::PanelRangos>(form, nullptr, Ejecutar());
    Mostrar(*rangos);
    QWidget* w = rangos.get();
    auto* calc = Hijo<QToolButton>(w, "SBCalcTA");
    auto* copiar = Hijo<QToolButton>(w, "SBCopyPrompt");
    auto* csvBoton = Hijo<QToolButton>(w, "SBPromptCSV");
    EXPECT_EQ(S(calc->text()), "Detallar");
    EXPECT_TRUE(calc->isEnabled());
    EXPECT_EQ(S(copiar->text()), "Copiar");
    EXPECT_EQ(S(copiar->toolTip()), "Copiar prompt en memoria");
    EXPECT_FALSE(copiar->isEnabled());
    EXPECT_EQ(S(csvBoton->text()), "CSV");
    EXPECT_EQ(S(csvBoton->toolTip()), "Ver la ventana Data CSV");
    EXPECT_FALSE(calc->toolTip().isEmpty());
    EXPECT_TRUE(csvBoton->isCheckable());
    EXPECT_FALSE(csvBoton->isEnabled());
    EXPECT_FALSE(Hijo<QWidget>(w, "PanelAdmonContacts")->isVisible());
    EXPECT_EQ(S(Hijo<QToolButton>(w, "SBTACopy")->text()), "Copy");
    auto* wrap = Hijo<QCheckBox>(w, "CBMTAWrap");
    EXPECT_EQ(S(wrap->text()), "Wrap");
    EXPECT_TRUE(wrap->isChecked());
    auto* memoTA = Hijo<QPlainTextEdit>(w, "MemoTA");
    EXPECT_FALSE(memoTA->isVisible());
    EXPECT_TRUE(memoTA->isReadOnly());
    EXPECT_EQ(memoTA->lineWrapMode(), QPlainTextEdit::NoWrap);
    auto* prompt = Hijo<QPlainTextEdit>(w, "MemoPrompt");
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_TRUE(prompt->isReadOnly());
    EXPECT_GT(prompt->height(), w->height() - 40);
    // "Detallar" without data does nothing at all.
    Pulsar(w, "SBCalcTA");
    EXPECT_TRUE(anfitrion.mensajes.empty());
    EXPECT_FALSE(copiar->isEnabled());
}

TEST_F(Partes, RangosDetallarCopyAndCsvWindow) {
    CargarMuestra();
    arquetipos = std::make_unique<gui::PanelArquetipos>(form, arq, nullptr, Ejecutar());
    arquetipos->resize(1000, 300);
    Mostrar(*arquetipos);
    rangos = std::make_unique<gui::PanelRangos>(form, nullptr, Ejecutar());
    Mostrar(*rangos);
    QWidget* w = rangos.get();

    // The archetype selection: two transit items, one natal item.
    ClicFila(arquetipos.get(), "LBArqTra", 0);
    ClicFila(arquetipos.get(), "LBArqTra", 1, Qt::ControlModifier);
    ClicFila(arquetipos.get(), "LBArqNat", 0);
    const size_t mensajesAntes = anfitrion.mensajes.size();  // the load's report
    Pulsar(w, "SBCalcTA");
    ASSERT_EQ(anfitrion.mensajes.size(), mensajesAntes + 1);
    EXPECT_EQ(anfitrion.mensajes.back(),
              "\r" + std::to_string(form.MemoPrompt.size()) + " contactos encontrados !");
    ASSERT_FALSE(form.MemoPrompt.empty());
    EXPECT_EQ(Lineas(w, "MemoPrompt"), form.MemoPrompt);
    EXPECT_EQ(Lineas(w, "MemoTA"), form.MemoTA);
    EXPECT_EQ(Lineas(w, "MemoPrompt")[0].rfind(".- ", 0), 0u);
    EXPECT_TRUE(Hijo<QToolButton>(w, "SBCalcTA")->isEnabled());
    EXPECT_TRUE(Hijo<QToolButton>(w, "SBCopyPrompt")->isEnabled());
    EXPECT_TRUE(Hijo<QToolButton>(w, "SBPromptCSV")->isEnabled());
    // The filters hold the archetype selection again.
    EXPECT_EQ(form.Seleccion.ItemsTraSel.size(), 2u);
    EXPECT_EQ(Seleccionadas(arquetipos.get(), "LBArqTra"), (std::vector<int>{0, 1}));

    Pulsar(w, "SBCopyPrompt");
    ASSERT_EQ(anfitrion.portapapeles.size(), 1u);
    EXPECT_EQ(anfitrion.portapapeles[0].substr(0, form.MemoPrompt[0].size()), form.MemoPrompt[0]);
    EXPECT_EQ(anfitrion.mensajes.back(), "\rContactos copiados en memoria !");

    // "CSV" asks the host for TWCSV, and back.
    QSignalSpy csvVisible(rangos.get(), &gui::PanelRangos::VisibilidadCSV);
    Pulsar(w, "SBPromptCSV");
    EXPECT_TRUE(form.TWCSVVisible);
    EXPECT_TRUE(Hijo<QToolButton>(w, "SBPromptCSV")->isChecked());
    ASSERT_EQ(csvVisible.count(), 1);
    EXPECT_TRUE(csvVisible.at(0).at(0).toBool());
    form.TWCSVClose();  // the user closes TWCSV: "CSV" raised
    EXPECT_FALSE(Hijo<QToolButton>(w, "SBPromptCSV")->isChecked());
    ASSERT_EQ(csvVisible.count(), 2);
    EXPECT_FALSE(csvVisible.at(1).at(0).toBool());

    // The hidden "Wrap" and "Copy".
    Hijo<QCheckBox>(w, "CBMTAWrap")->click();
    Procesar();
    EXPECT_FALSE(form.CBMTAWrap);
    EXPECT_EQ(Hijo<QPlainTextEdit>(w, "MemoTA")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    Hijo<QToolButton>(w, "SBTACopy")->click();
    Procesar();
    ASSERT_EQ(anfitrion.portapapeles.size(), 2u);
    EXPECT_EQ(anfitrion.portapapeles[1].substr(0, form.MemoTA[0].size()), form.MemoTA[0]);

    rangos->resize(760, 420);
    Procesar();
    Captura(*rangos, "PanelRangos");
}

TEST_F(Partes, CsvAtStart) {
    csv = std::make_unique<gui::PanelCSV>(form, nullptr, Ejecutar());
    Mostrar(*csv);
    QWidget* w = csv.get();
    EXPECT_EQ(csv->size(), QSize(700, 460));
    // Its width is fixed; a low screen may make it shorter.
    EXPECT_EQ(csv->minimumWidth(), csv->maximumWidth());
    EXPECT_EQ(csv->minimumHeight(), 300);
    EXPECT_EQ(S(Hijo<QToolButton>(w, "BtnGenCSV")->text()), "CSV >>");
    EXPECT_EQ(S(Hijo<QToolButton>(w, "BtnExportCSV")->text()), "Crear [ ].csv");
    auto* transito = Hijo<QComboBox>(w, "CBTipoTransito");
    ASSERT_EQ(transito->count(), 3);
    EXPECT_EQ(S(transito->itemText(0)), "Todos");
    EXPECT_EQ(S(transito->itemText(1)), "Rápidos");
    EXPECT_EQ(S(transito->itemText(2)), "NO rápidos");
    EXPECT_EQ(S(transito->currentText()), "Rápidos");
    EXPECT_FALSE(transito->isEditable());
    auto* reporte = Hijo<QComboBox>(w, "CBTipoReporte");
    ASSERT_EQ(reporte->count(), 3);
    EXPECT_EQ(S(reporte->itemText(0)), "Todos");
    EXPECT_EQ(S(reporte->itemText(2)), "Mensual");
    EXPECT_EQ(S(reporte->currentText()), "Semanal");
    auto* info = Hijo<QPlainTextEdit>(w, "MemoInfo");
    EXPECT_TRUE(info->isReadOnly());
    EXPECT_EQ(info->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(info->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(info->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_TRUE(Hijo<QPlainTextEdit>(w, "MemoCSV")->isReadOnly());
    auto* resultados = Hijo<QPlainTextEdit>(w, "MemoResultados");
    EXPECT_TRUE(resultados->isReadOnly());
    EXPECT_EQ(resultados->lineWrapMode(), QPlainTextEdit::NoWrap);

    // Before any "Detallar": the header alone and the empty-result line.
    Pulsar(w, "BtnGenCSV");
    EXPECT_EQ(
        Lineas(w, "MemoResultados"),
        std::vector<std::string>{
            "no,Planeta Tránsito,Signo,Aspecto,Planeta Natal,Fecha Inicio,Fecha Fin,Duración"});
    ASSERT_FALSE(Lineas(w, "MemoInfo").empty());
    EXPECT_EQ(Lineas(w, "MemoInfo").back(),
              "No se encontraron contactos para los criterios especificados.");
}

TEST_F(Partes, CsvReportFollowsTheListsAndExports) {
    CargarMuestra();
    // Ranges of the slow and fast transits on the Sun, as "Detallar" makes them.
    for (int i = 0; i < form.LBArqTra.Count(); ++i) {
        form.LBArqTra.SetSelected(i, true);
    }
    form.LBArqNat.SetSelected(0, true);
    form.SBCalcTAClick();
    ASSERT_FALSE(form.MemoCSV.empty());
    form.MonthCalendar1Click(CodificarFecha(2024, 3, 5));

    csv = std::make_unique<gui::PanelCSV>(form, nullptr, Ejecutar());
    Mostrar(*csv);
    QWidget* w = csv.get();
    EXPECT_EQ(Lineas(w, "MemoCSV"), form.MemoCSV);
    Pulsar(w, "BtnGenCSV");
    EXPECT_EQ(Lineas(w, "MemoResultados"), form.MemoResultados);
    EXPECT_EQ(Lineas(w, "MemoInfo"), form.MemoInfo);
    const size_t semanal = form.MemoResultados.size();

    // The user picks "Todos" in CBTipoReporte: the report is made again.
    auto* reporte = Hijo<QComboBox>(w, "CBTipoReporte");
    reporte->setFocus();
    QTest::keyClick(reporte, Qt::Key_Up);
    Procesar();
    EXPECT_EQ(form.CBTipoReporte, 0);
    EXPECT_EQ(S(reporte->currentText()), "Todos");
    EXPECT_EQ(Lineas(w, "MemoResultados"), form.MemoResultados);
    EXPECT_GT(form.MemoResultados.size(), semanal);
    EXPECT_EQ(Lineas(w, "MemoInfo"), form.MemoInfo);
    EXPECT_NE(form.NombreCSV.find("_tránsitos_rápidos"), std::string::npos) << form.NombreCSV;

    // And "Todos" in CBTipoTransito.
    auto* transito = Hijo<QComboBox>(w, "CBTipoTransito");
    transito->setFocus();
    QTest::keyClick(transito, Qt::Key_Up);
    Procesar();
    EXPECT_EQ(form.CBTipoTransito, 0);
    EXPECT_EQ(Lineas(w, "MemoResultados"), form.MemoResultados);
    EXPECT_EQ(form.NombreCSV.rfind("_tránsitos_todos", 0), 0u) << form.NombreCSV;
    EXPECT_EQ(Lineas(w, "MemoInfo")[1], "Todos los planetas");

    // "Crear [ ].csv": the host's save dialog, the file, the message.
    CarpetaTemporal carpeta;
    const std::string destino = (carpeta.ruta() / "informe.csv").string();
    anfitrion.respuestaGuardar = destino;
    Pulsar(w, "BtnExportCSV");
    ASSERT_EQ(anfitrion.peticionesGuardar.size(), 1u);
    EXPECT_EQ(anfitrion.peticionesGuardar[0].Titulo, "Crear archivo CSV");
    EXPECT_TRUE(fs::exists(destino));
    EXPECT_EQ(anfitrion.mensajes.back(), "\rArchivo [informe.csv] creado !");
    std::ifstream archivo(destino, std::ios::binary);
    std::string primera;
    std::getline(archivo, primera);
    EXPECT_EQ(primera.rfind("no,Planeta Tr", 0), 0u);

    Captura(*csv, "PanelCSV");
}

}  // namespace
}  // namespace varnolt::prueba
