/*
 * Looks up short messages by message and language in a fixed table, and passes requests for the
 * game's own texts on to the game. Both the language number and the game's texts come through
 * callbacks that the program sets; until then messages are English and game texts are empty. The
 * language is asked for at each lookup, so a change by the player shows in the next message. Rows
 * follow the order of Host_Message and columns the language numbers, so a new message needs its
 * row at the same position: a row left out would leave null pointers at the end of the table,
 * which Host_Text cannot turn into a string.
 */
#include "host/host_texts.h"

namespace {

// One row a message, one column a language in the game's order:
// ko, ja, fr, ru, pt, de, es, th, it, id, vi, zh-CN, zh-TW, en.
const char* const kTexts[static_cast<int>(Host_Message::Count)][kHostLanguageCount] = {
    {"스토어: 더 많은 게임", "ストア：ほかのゲーム", "Boutique : plus de jeux", "Магазин: другие игры",
     "Loja: mais jogos", "Store: weitere Spiele", "Tienda: más juegos", "ร้านค้า: เกมอื่น ๆ", "Store: altri giochi",
     "Toko: game lainnya", "Cửa hàng: thêm trò chơi", "商店：更多游戏", "商店：更多遊戲", "Store: more games"},
    {"스토어 페이지", "ストアページ", "Page de la boutique", "Страница в магазине", "Página da loja",
     "Store-Seite", "Página de la tienda", "หน้าร้านค้า", "Pagina dello store", "Halaman toko", "Trang cửa hàng",
     "商店页面", "商店頁面", "Store page"},
    {"팬 페이지", "ファンページ", "Page des fans", "Страница фанатов", "Página de fãs", "Fanseite",
     "Página de fans", "แฟนเพจ", "Pagina dei fan", "Halaman penggemar", "Trang người hâm mộ", "粉丝页面", "粉絲頁面",
     "Fan page"},
    {"이 버전에서는 공유 기능을 사용할 수 없습니다", "このエディションでは共有機能を利用できません",
     "Le partage n'est pas disponible dans cette édition", "В этой версии функция «Поделиться» недоступна",
     "O compartilhamento não está disponível nesta edição", "Teilen ist in dieser Ausgabe nicht verfügbar",
     "Compartir no está disponible en esta edición", "รุ่นนี้ไม่มีฟังก์ชันแชร์",
     "La condivisione non è disponibile in questa edizione", "Fitur berbagi tidak tersedia di edisi ini",
     "Phiên bản này không có tính năng chia sẻ", "此版本不支持分享", "此版本不支援分享",
     "Sharing is not available in this edition"},
    {"스토어 페이지: 게임 평가하기", "ストアページ：ゲームを評価", "Page de la boutique : noter le jeu",
     "Страница в магазине: оцените игру", "Página da loja: avalie o jogo", "Store-Seite: Spiel bewerten",
     "Página de la tienda: valora el juego", "หน้าร้านค้า: ให้คะแนนเกม", "Pagina dello store: valuta il gioco",
     "Halaman toko: beri nilai game", "Trang cửa hàng: đánh giá trò chơi", "商店页面：为游戏评分",
     "商店頁面：為遊戲評分", "Store page: rate the game"},
    {"링크 열기:", "リンクを開く：", "Ouvrir le lien :", "Открыть ссылку:", "Abrir link:", "Link öffnen:",
     "Abrir enlace:", "เปิดลิงก์:", "Apri link:", "Buka tautan:", "Mở liên kết:", "打开链接：", "開啟連結：",
     "Open link:"},
    {"페이지 열기:", "ページを開く：", "Ouvrir la page :", "Открыть страницу:", "Abrir página:", "Seite öffnen:",
     "Abrir página:", "เปิดหน้า:", "Apri pagina:", "Buka halaman:", "Mở trang:", "打开页面：", "開啟頁面：",
     "Open page:"},
    {"로컬 플레이어로 로그인했습니다", "ローカルプレイヤーとしてサインインしました", "Connecté en tant que joueur local",
     "Вход выполнен как локальный игрок", "Conectado como jogador local", "Als lokaler Spieler angemeldet",
     "Sesión iniciada como jugador local", "ลงชื่อเข้าใช้เป็นผู้เล่นในเครื่องแล้ว",
     "Accesso eseguito come giocatore locale", "Masuk sebagai pemain lokal",
     "Đã đăng nhập với tư cách người chơi cục bộ", "已以本地玩家身份登录", "已以本機玩家身分登入",
     "Signed in as the local player"},
    {"순위표: 최고 스테이지", "ランキング：最高ステージ", "Classement : meilleur niveau", "Рейтинг: лучший этап",
     "Classificação: melhor fase", "Bestenliste: beste Stufe", "Clasificación: mejor nivel",
     "กระดานผู้นำ: ด่านสูงสุด", "Classifica: miglior livello", "Papan peringkat: tahap terbaik",
     "Bảng xếp hạng: màn cao nhất", "排行榜：最佳关卡", "排行榜：最佳關卡", "Leaderboard: best stage"},
    {"최고 점수", "最高スコア", "meilleur score", "лучший счёт", "melhor pontuação", "bester Punktestand",
     "mejor puntuación", "คะแนนสูงสุด", "miglior punteggio", "skor terbaik", "điểm cao nhất", "最高分", "最高分",
     "best score"},
    {"업적 달성", "実績を解除しました", "Succès débloqué", "Достижение получено", "Conquista desbloqueada",
     "Erfolg freigeschaltet", "Logro desbloqueado", "ปลดล็อกความสำเร็จแล้ว", "Obiettivo sbloccato",
     "Pencapaian terbuka", "Đã mở khóa thành tích", "成就已解锁", "成就已解鎖", "Achievement unlocked"},
    {"달성한 업적:", "解除した実績：", "Succès débloqués :", "Получено достижений:", "Conquistas desbloqueadas:",
     "Freigeschaltete Erfolge:", "Logros desbloqueados:", "ความสำเร็จที่ปลดล็อก:", "Obiettivi sbloccati:",
     "Pencapaian terbuka:", "Thành tích đã mở khóa:", "已解锁成就：", "已解鎖成就：", "Achievements unlocked:"},
    {"무료 보석이 추가되었습니다", "無料のジュエルが追加されました", "Une gemme gratuite a été ajoutée",
     "Добавлен бесплатный кристалл", "Uma joia grátis foi adicionada", "Ein Gratis-Juwel wurde hinzugefügt",
     "Se ha añadido una gema gratis", "ได้รับอัญมณีฟรีแล้ว", "È stata aggiunta una gemma gratuita",
     "Permata gratis telah ditambahkan", "Đã nhận một viên ngọc miễn phí", "已添加一颗免费宝石", "已新增一顆免費寶石",
     "A free jewel has been added"},
};

// Holds the callback for the language number. As a function-local static it exists from the first
// call, even one made during static initialization, and starts out empty.
std::function<int()>& Source() {
  static std::function<int()> source;
  return source;
}

// The same arrangement for the game's texts. Its `source` is a separate variable from the one
// above, so either callback can be set without the other.
std::function<std::string(int)>& Game_Texts() {
  static std::function<std::string(int)> source;
  return source;
}

}  // namespace

// Replaces the earlier callback; passing an empty function brings back English. The callback is
// kept and run later, so whatever it captures by reference must outlive its use here.
void Set_Host_Language_Source(std::function<int()> source) { Source() = std::move(source); }

// The same lifetime rule holds for what this callback captures.
void Set_Game_Text_Source(std::function<std::string(int number)> source) { Game_Texts() = std::move(source); }

// The test comes first because calling an empty std::function throws. The number goes to the
// callback unchecked, so its valid range and the choice of language are the callback's business.
std::string Game_Text(int number) { return Game_Texts() ? Game_Texts()(number) : std::string(); }

// Picks the row from the message and the column from the current language. The text is returned as
// a copy, to which a caller can append the address, number or score that some messages expect
// after them.
std::string Host_Text(Host_Message message) {
  int row = static_cast<int>(message);
  // Catches Count itself and any number cast to the enum from outside its range. With thirteen
  // messages the rows run from 0 to 12, so Count, which is 13, gives an empty text.
  if (row < 0 || row >= static_cast<int>(Host_Message::Count)) return std::string();
  // The callback is run once and its answer kept, so the number checked below is the same one that
  // indexes the table.
  int language = Source() ? Source()() : kHostEnglish;
  // A bad language falls back to English instead of an empty text, so the player still sees the
  // message: -1 and 14 both become 13, the last column.
  if (language < 0 || language >= kHostLanguageCount) language = kHostEnglish;
  // For example, Best_Stage is row 8 and German is column 5, which gives "Bestenliste: beste
  // Stufe".
  return kTexts[row][language];
}
