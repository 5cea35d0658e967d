// Fixture of the camadas/medidas_plantadas test: never compiled. Each line
// marked "fails" must be reported with its line number; the others must pass.
void plantado(QPainter& p, QRectF r, QFont& f, QVBoxLayout* l, BotaoPintado::Estilo e) {
    auto a = AppText::fonte(14, QFont::DemiBold);                             // fails
    auto b = AppText::muted(12.5);                                            // fails
    f.setPixelSize(13);                                                       // fails
    l->setSpacing(8);                                                         // fails
    new FluxoLayout(this, 8, espaco::pequeno);                                // fails
    p.drawRoundedRect(r, 12, 12);                                             // fails
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), raio::campo, 7);              // fails
    new PainelArredondado(nullptr, papel(&AppPalette::surface), 16, false);   // fails
    e.raio = 20;                                                              // fails
    auto c = AppText::fonte(tipo::corpo, QFont::DemiBold);
    auto d = AppText::fonte(0.85 * raio_, QFont::ExtraBold);
    f.setPointSizeF(tamanho * 72.0 / 96.0);
    l->setSpacing(0);
    l->setSpacing(espaco::padrao);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), raio::campo - 1, raio::campo - 1);
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), qMax(0.0, raio - 2), qMax(0.0, raio - 2));
    new FluxoLayout(this, espaco::curto, espaco::colado);
    e.raio = raio::padrao;
}
