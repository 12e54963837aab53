"""The interface texts of the game, one table per shipped language (the codes of the language service).

Every text the player can see is a translation key in content (an I18nElement beside the Text) or in
code (I18nManager.GetString / GetFormat); this module is the one place the texts themselves live.
To add a text: add its key with the English text to EN, add the other languages where you can, and run

    python3 tools/make_i18n.py

Keys missing from a language show its English text (the generator writes them into that language's
base table, content/I18nBase/<code>.json); every shipped language is checked by the layout test, which
lays out every labelled widget with every key's text of every language and fails on overflow.
"{0}", "{1}" mark the values code puts in.
"""

LANGUAGES = ["EN", "FR", "DE", "ES", "IT", "PT", "NL", "PL", "TR", "RU", "JA", "ZH", "KO"]

EN = {
    # The language's own name, shown in the language list whatever the current language.
    "LANGUAGE_NAME": "English",
    "HUD_PAD": "PAD",
    "HUD_FEED": "FEED",
    "HUD_FIRE": "FIRE",
    "HUD_UNDO": "UNDO",
    "HUD_NEW_CAPTURE": "NEW CAPTURE!",
    "MENU_GAME_TITLE": "CLADEWORKS",
    "MENU_HOME_SUBTITLE": "The Dino Lab",
    "MENU_PLAY": "PLAY",
    "MENU_LOSE_TITLE": "LEVEL FAILED",
    "MENU_LOSE_SUBTITLE": "Give it another go!",
    "MENU_RETRY": "RETRY",
    "MENU_WIN_TITLE": "LEVEL COMPLETE!",
    "MENU_WIN_SUBTITLE": "The lab grows!",
    "MENU_NEXT": "NEXT",
    "SIGN_LAB_1": "LAB 1",
    "SIGN_LAB_2": "LAB 2",
    "SIGN_LAB_3": "LAB 3",
    "SIGN_DNA": "DNA",
    "SIGN_SNIPER_POST": "SNIPER POST",
    "SIGN_ZOO": "ZOO",
    "RATE_TITLE": "Enjoying Cladeworks?",
    "RATE_SUBTITLE": "Tap a star to rate the lab",
    "RATE_FEEDBACK_TITLE": "How can we do better?",
    "RATE_FEEDBACK_TEXT": "Thank you! Your rating helps us build a better lab.",
    "RATE_SEND": "SEND",
    "SETTINGS_TITLE": "SETTINGS",
    "SETTINGS_SOUND": "Sound",
    "SETTINGS_MUSIC": "Music",
    "SETTINGS_VIBRATION": "Vibration",
    "SETTINGS_PRIVACY": "Privacy policy",
    "SETTINGS_LANGUAGE": "Language",
    "HOUSE_AD_TITLE": "Cladeworks Ad",
    "HOUSE_AD_KIND_REWARDED": "Rewarded video",
    "HOUSE_AD_KIND_INTERSTITIAL": "Interstitial",
    "HOUSE_AD_REWARD_IN": "Reward in {0} s",
    "HOUSE_AD_REWARD_EARNED": "Reward earned",
    "HOUSE_AD_CLOSE_IN": "Close in {0} s",
}

FR = {
    "SIGN_ZOO": "ZOO",
    "LANGUAGE_NAME": "Français",
    "HOUSE_AD_KIND_REWARDED": "Vidéo récompensée", "HOUSE_AD_KIND_INTERSTITIAL": "Interstitiel",
    "HUD_PAD": "CARNET", "HUD_FEED": "NOURRIR", "HUD_FIRE": "TIRER", "HUD_UNDO": "ANNULER",
    "HUD_NEW_CAPTURE": "NOUVELLE CAPTURE !", "MENU_HOME_SUBTITLE": "Le labo des dinos", "MENU_PLAY": "JOUER",
    "MENU_LOSE_TITLE": "NIVEAU ÉCHOUÉ", "MENU_LOSE_SUBTITLE": "Retente ta chance !", "MENU_RETRY": "REJOUER",
    "MENU_WIN_TITLE": "NIVEAU RÉUSSI !", "MENU_WIN_SUBTITLE": "Le labo s'agrandit !", "MENU_NEXT": "SUIVANT",
    "SIGN_LAB_1": "LABO 1", "SIGN_LAB_2": "LABO 2", "SIGN_LAB_3": "LABO 3", "SIGN_DNA": "ADN",
    "SIGN_SNIPER_POST": "POSTE DE TIR", "RATE_TITLE": "Tu aimes Cladeworks ?",
    "RATE_SUBTITLE": "Touche une étoile pour noter le labo", "RATE_FEEDBACK_TITLE": "Comment faire mieux ?",
    "RATE_FEEDBACK_TEXT": "Merci ! Ta note nous aide à construire un meilleur labo.", "RATE_SEND": "ENVOYER",
    "SETTINGS_TITLE": "RÉGLAGES", "SETTINGS_SOUND": "Son", "SETTINGS_MUSIC": "Musique",
    "SETTINGS_VIBRATION": "Vibration", "SETTINGS_PRIVACY": "Confidentialité", "SETTINGS_LANGUAGE": "Langue",
    "HOUSE_AD_TITLE": "Pub Cladeworks", "HOUSE_AD_REWARD_IN": "Récompense dans {0} s",
    "HOUSE_AD_REWARD_EARNED": "Récompense gagnée", "HOUSE_AD_CLOSE_IN": "Fermer dans {0} s",
}

DE = {
    "SIGN_ZOO": "ZOO",
    "LANGUAGE_NAME": "Deutsch",
    "HOUSE_AD_KIND_REWARDED": "Belohnungsvideo", "HOUSE_AD_KIND_INTERSTITIAL": "Vollbildwerbung",
    "HUD_PAD": "BLOCK", "HUD_FEED": "FÜTTERN", "HUD_FIRE": "FEUER", "HUD_UNDO": "ZURÜCK",
    "HUD_NEW_CAPTURE": "NEUER FANG!", "MENU_HOME_SUBTITLE": "Das Dino-Labor", "MENU_PLAY": "SPIELEN",
    "MENU_LOSE_TITLE": "LEVEL VERLOREN", "MENU_LOSE_SUBTITLE": "Versuch es noch einmal!", "MENU_RETRY": "NOCHMAL",
    "MENU_WIN_TITLE": "LEVEL GESCHAFFT!", "MENU_WIN_SUBTITLE": "Das Labor wächst!", "MENU_NEXT": "WEITER",
    "SIGN_LAB_1": "LABOR 1", "SIGN_LAB_2": "LABOR 2", "SIGN_LAB_3": "LABOR 3", "SIGN_DNA": "DNA",
    "SIGN_SNIPER_POST": "HOCHSITZ", "RATE_TITLE": "Gefällt dir Cladeworks?",
    "RATE_SUBTITLE": "Tippe auf einen Stern, um das Labor zu bewerten",
    "RATE_FEEDBACK_TITLE": "Was können wir besser machen?",
    "RATE_FEEDBACK_TEXT": "Danke! Deine Bewertung hilft uns, ein besseres Labor zu bauen.", "RATE_SEND": "SENDEN",
    "SETTINGS_TITLE": "EINSTELLUNGEN", "SETTINGS_SOUND": "Ton", "SETTINGS_MUSIC": "Musik",
    "SETTINGS_VIBRATION": "Vibration", "SETTINGS_PRIVACY": "Datenschutz", "SETTINGS_LANGUAGE": "Sprache",
    "HOUSE_AD_TITLE": "Cladeworks-Werbung", "HOUSE_AD_REWARD_IN": "Belohnung in {0} s",
    "HOUSE_AD_REWARD_EARNED": "Belohnung erhalten", "HOUSE_AD_CLOSE_IN": "Schließen in {0} s",
}

ES = {
    "SIGN_ZOO": "ZOO",
    "LANGUAGE_NAME": "Español",
    "HOUSE_AD_KIND_REWARDED": "Vídeo con recompensa", "HOUSE_AD_KIND_INTERSTITIAL": "Intersticial",
    "HUD_PAD": "LIBRETA", "HUD_FEED": "ALIMENTAR", "HUD_FIRE": "DISPARAR", "HUD_UNDO": "DESHACER",
    "HUD_NEW_CAPTURE": "¡NUEVA CAPTURA!", "MENU_HOME_SUBTITLE": "El laboratorio de dinos", "MENU_PLAY": "JUGAR",
    "MENU_LOSE_TITLE": "NIVEL FALLIDO", "MENU_LOSE_SUBTITLE": "¡Inténtalo otra vez!", "MENU_RETRY": "REINTENTAR",
    "MENU_WIN_TITLE": "¡NIVEL COMPLETADO!", "MENU_WIN_SUBTITLE": "¡El laboratorio crece!", "MENU_NEXT": "SIGUIENTE",
    "SIGN_LAB_1": "LAB 1", "SIGN_LAB_2": "LAB 2", "SIGN_LAB_3": "LAB 3", "SIGN_DNA": "ADN",
    "SIGN_SNIPER_POST": "PUESTO DE TIRO", "RATE_TITLE": "¿Te gusta Cladeworks?",
    "RATE_SUBTITLE": "Toca una estrella para valorar el laboratorio",
    "RATE_FEEDBACK_TITLE": "¿Cómo podemos mejorar?",
    "RATE_FEEDBACK_TEXT": "¡Gracias! Tu valoración nos ayuda a crear un laboratorio mejor.", "RATE_SEND": "ENVIAR",
    "SETTINGS_TITLE": "AJUSTES", "SETTINGS_SOUND": "Sonido", "SETTINGS_MUSIC": "Música",
    "SETTINGS_VIBRATION": "Vibración", "SETTINGS_PRIVACY": "Privacidad", "SETTINGS_LANGUAGE": "Idioma",
    "HOUSE_AD_TITLE": "Anuncio de Cladeworks", "HOUSE_AD_REWARD_IN": "Recompensa en {0} s",
    "HOUSE_AD_REWARD_EARNED": "Recompensa obtenida", "HOUSE_AD_CLOSE_IN": "Cerrar en {0} s",
}

IT = {
    "SIGN_ZOO": "ZOO",
    "LANGUAGE_NAME": "Italiano",
    "HOUSE_AD_KIND_REWARDED": "Video con premio", "HOUSE_AD_KIND_INTERSTITIAL": "Interstiziale",
    "HUD_PAD": "BLOCCO", "HUD_FEED": "NUTRI", "HUD_FIRE": "SPARA", "HUD_UNDO": "ANNULLA",
    "HUD_NEW_CAPTURE": "NUOVA CATTURA!", "MENU_HOME_SUBTITLE": "Il laboratorio dei dinosauri", "MENU_PLAY": "GIOCA",
    "MENU_LOSE_TITLE": "LIVELLO FALLITO", "MENU_LOSE_SUBTITLE": "Riprova!", "MENU_RETRY": "RIPROVA",
    "MENU_WIN_TITLE": "LIVELLO COMPLETATO!", "MENU_WIN_SUBTITLE": "Il laboratorio cresce!", "MENU_NEXT": "AVANTI",
    "SIGN_LAB_1": "LAB 1", "SIGN_LAB_2": "LAB 2", "SIGN_LAB_3": "LAB 3", "SIGN_DNA": "DNA",
    "SIGN_SNIPER_POST": "POSTAZIONE DI TIRO", "RATE_TITLE": "Ti piace Cladeworks?",
    "RATE_SUBTITLE": "Tocca una stella per valutare il laboratorio",
    "RATE_FEEDBACK_TITLE": "Come possiamo migliorare?",
    "RATE_FEEDBACK_TEXT": "Grazie! Il tuo voto ci aiuta a costruire un laboratorio migliore.", "RATE_SEND": "INVIA",
    "SETTINGS_TITLE": "IMPOSTAZIONI", "SETTINGS_SOUND": "Suono", "SETTINGS_MUSIC": "Musica",
    "SETTINGS_VIBRATION": "Vibrazione", "SETTINGS_PRIVACY": "Privacy", "SETTINGS_LANGUAGE": "Lingua",
    "HOUSE_AD_TITLE": "Annuncio Cladeworks", "HOUSE_AD_REWARD_IN": "Premio tra {0} s",
    "HOUSE_AD_REWARD_EARNED": "Premio ottenuto", "HOUSE_AD_CLOSE_IN": "Chiudi tra {0} s",
}

PT = {
    "SIGN_ZOO": "ZOO",
    "LANGUAGE_NAME": "Português",
    "HOUSE_AD_KIND_REWARDED": "Vídeo com prémio", "HOUSE_AD_KIND_INTERSTITIAL": "Intersticial",
    "HUD_PAD": "BLOCO", "HUD_FEED": "ALIMENTAR", "HUD_FIRE": "ATIRAR", "HUD_UNDO": "DESFAZER",
    "HUD_NEW_CAPTURE": "NOVA CAPTURA!", "MENU_HOME_SUBTITLE": "O laboratório de dinos", "MENU_PLAY": "JOGAR",
    "MENU_LOSE_TITLE": "NÍVEL FALHADO", "MENU_LOSE_SUBTITLE": "Tenta outra vez!", "MENU_RETRY": "REPETIR",
    "MENU_WIN_TITLE": "NÍVEL CONCLUÍDO!", "MENU_WIN_SUBTITLE": "O laboratório cresce!", "MENU_NEXT": "SEGUINTE",
    "SIGN_LAB_1": "LAB 1", "SIGN_LAB_2": "LAB 2", "SIGN_LAB_3": "LAB 3", "SIGN_DNA": "ADN",
    "SIGN_SNIPER_POST": "POSTO DE TIRO", "RATE_TITLE": "Gostas de Cladeworks?",
    "RATE_SUBTITLE": "Toca numa estrela para avaliar o laboratório",
    "RATE_FEEDBACK_TITLE": "Como podemos melhorar?",
    "RATE_FEEDBACK_TEXT": "Obrigado! A tua avaliação ajuda-nos a fazer um laboratório melhor.",
    "RATE_SEND": "ENVIAR", "SETTINGS_TITLE": "DEFINIÇÕES", "SETTINGS_SOUND": "Som", "SETTINGS_MUSIC": "Música",
    "SETTINGS_VIBRATION": "Vibração", "SETTINGS_PRIVACY": "Privacidade", "SETTINGS_LANGUAGE": "Idioma",
    "HOUSE_AD_TITLE": "Anúncio Cladeworks", "HOUSE_AD_REWARD_IN": "Prémio em {0} s",
    "HOUSE_AD_REWARD_EARNED": "Prémio ganho", "HOUSE_AD_CLOSE_IN": "Fechar em {0} s",
}

NL = {
    "SIGN_ZOO": "DIERENTUIN",
    "LANGUAGE_NAME": "Nederlands",
    "HOUSE_AD_KIND_REWARDED": "Video met beloning", "HOUSE_AD_KIND_INTERSTITIAL": "Tussenadvertentie",
    "HUD_PAD": "BLOK", "HUD_FEED": "VOEREN", "HUD_FIRE": "VUUR", "HUD_UNDO": "TERUG",
    "HUD_NEW_CAPTURE": "NIEUWE VANGST!", "MENU_HOME_SUBTITLE": "Het dinolab", "MENU_PLAY": "SPELEN",
    "MENU_LOSE_TITLE": "LEVEL MISLUKT", "MENU_LOSE_SUBTITLE": "Probeer het nog eens!", "MENU_RETRY": "OPNIEUW",
    "MENU_WIN_TITLE": "LEVEL VOLTOOID!", "MENU_WIN_SUBTITLE": "Het lab groeit!", "MENU_NEXT": "VERDER",
    "SIGN_LAB_1": "LAB 1", "SIGN_LAB_2": "LAB 2", "SIGN_LAB_3": "LAB 3", "SIGN_DNA": "DNA",
    "SIGN_SNIPER_POST": "SCHUTTERSPOST", "RATE_TITLE": "Vind je Cladeworks leuk?",
    "RATE_SUBTITLE": "Tik op een ster om het lab te beoordelen", "RATE_FEEDBACK_TITLE": "Wat kan er beter?",
    "RATE_FEEDBACK_TEXT": "Bedankt! Je beoordeling helpt ons een beter lab te bouwen.", "RATE_SEND": "VERSTUREN",
    "SETTINGS_TITLE": "INSTELLINGEN", "SETTINGS_SOUND": "Geluid", "SETTINGS_MUSIC": "Muziek",
    "SETTINGS_VIBRATION": "Trillen", "SETTINGS_PRIVACY": "Privacy", "SETTINGS_LANGUAGE": "Taal",
    "HOUSE_AD_TITLE": "Cladeworks-advertentie", "HOUSE_AD_REWARD_IN": "Beloning over {0} s",
    "HOUSE_AD_REWARD_EARNED": "Beloning verdiend", "HOUSE_AD_CLOSE_IN": "Sluiten over {0} s",
}

PL = {
    "SIGN_ZOO": "ZOO",
    "LANGUAGE_NAME": "Polski",
    "HOUSE_AD_KIND_REWARDED": "Wideo z nagrodą", "HOUSE_AD_KIND_INTERSTITIAL": "Reklama pełnoekranowa",
    "HUD_PAD": "NOTES", "HUD_FEED": "NAKARM", "HUD_FIRE": "STRZAŁ", "HUD_UNDO": "COFNIJ",
    "HUD_NEW_CAPTURE": "NOWY ŁUP!", "MENU_HOME_SUBTITLE": "Laboratorium dinozaurów", "MENU_PLAY": "GRAJ",
    "MENU_LOSE_TITLE": "PORAŻKA", "MENU_LOSE_SUBTITLE": "Spróbuj jeszcze raz!", "MENU_RETRY": "PONÓW",
    "MENU_WIN_TITLE": "POZIOM UKOŃCZONY!", "MENU_WIN_SUBTITLE": "Laboratorium rośnie!", "MENU_NEXT": "DALEJ",
    "SIGN_LAB_1": "LAB 1", "SIGN_LAB_2": "LAB 2", "SIGN_LAB_3": "LAB 3", "SIGN_DNA": "DNA",
    "SIGN_SNIPER_POST": "STANOWISKO", "RATE_TITLE": "Podoba ci się Cladeworks?",
    "RATE_SUBTITLE": "Dotknij gwiazdki, aby ocenić laboratorium", "RATE_FEEDBACK_TITLE": "Co możemy poprawić?",
    "RATE_FEEDBACK_TEXT": "Dziękujemy! Twoja ocena pomaga nam budować lepsze laboratorium.", "RATE_SEND": "WYŚLIJ",
    "SETTINGS_TITLE": "USTAWIENIA", "SETTINGS_SOUND": "Dźwięk", "SETTINGS_MUSIC": "Muzyka",
    "SETTINGS_VIBRATION": "Wibracje", "SETTINGS_PRIVACY": "Prywatność", "SETTINGS_LANGUAGE": "Język",
    "HOUSE_AD_TITLE": "Reklama Cladeworks", "HOUSE_AD_REWARD_IN": "Nagroda za {0} s",
    "HOUSE_AD_REWARD_EARNED": "Nagroda zdobyta", "HOUSE_AD_CLOSE_IN": "Zamknij za {0} s",
}

TR = {
    "SIGN_ZOO": "HAYVANAT BAHÇESİ",
    "LANGUAGE_NAME": "Türkçe",
    "HOUSE_AD_KIND_REWARDED": "Ödüllü video", "HOUSE_AD_KIND_INTERSTITIAL": "Geçiş reklamı",
    "HUD_PAD": "DEFTER", "HUD_FEED": "BESLE", "HUD_FIRE": "ATEŞ", "HUD_UNDO": "GERİ AL",
    "HUD_NEW_CAPTURE": "YENİ AV!", "MENU_HOME_SUBTITLE": "Dino Laboratuvarı", "MENU_PLAY": "OYNA",
    "MENU_LOSE_TITLE": "BÖLÜM BAŞARISIZ", "MENU_LOSE_SUBTITLE": "Bir daha dene!", "MENU_RETRY": "TEKRAR",
    "MENU_WIN_TITLE": "BÖLÜM TAMAM!", "MENU_WIN_SUBTITLE": "Laboratuvar büyüyor!", "MENU_NEXT": "SONRAKİ",
    "SIGN_LAB_1": "LAB 1", "SIGN_LAB_2": "LAB 2", "SIGN_LAB_3": "LAB 3", "SIGN_DNA": "DNA",
    "SIGN_SNIPER_POST": "KESKİN NİŞANCI", "RATE_TITLE": "Cladeworks'ü sevdin mi?",
    "RATE_SUBTITLE": "Laboratuvarı puanlamak için bir yıldıza dokun",
    "RATE_FEEDBACK_TITLE": "Nasıl daha iyi olabiliriz?",
    "RATE_FEEDBACK_TEXT": "Teşekkürler! Puanın daha iyi bir laboratuvar kurmamıza yardım ediyor.",
    "RATE_SEND": "GÖNDER", "SETTINGS_TITLE": "AYARLAR", "SETTINGS_SOUND": "Ses", "SETTINGS_MUSIC": "Müzik",
    "SETTINGS_VIBRATION": "Titreşim", "SETTINGS_PRIVACY": "Gizlilik", "SETTINGS_LANGUAGE": "Dil",
    "HOUSE_AD_TITLE": "Cladeworks Reklamı", "HOUSE_AD_REWARD_IN": "Ödül {0} sn sonra",
    "HOUSE_AD_REWARD_EARNED": "Ödül kazanıldı", "HOUSE_AD_CLOSE_IN": "{0} sn sonra kapat",
}

RU = {
    "SIGN_ZOO": "ЗООПАРК",
    "LANGUAGE_NAME": "Русский",
    "HOUSE_AD_KIND_REWARDED": "Видео с наградой", "HOUSE_AD_KIND_INTERSTITIAL": "Межстраничная реклама",
    "HUD_PAD": "БЛОКНОТ", "HUD_FEED": "КОРМ", "HUD_FIRE": "ОГОНЬ", "HUD_UNDO": "ОТМЕНА",
    "HUD_NEW_CAPTURE": "НОВЫЙ УЛОВ!", "MENU_HOME_SUBTITLE": "Лаборатория динозавров", "MENU_PLAY": "ИГРАТЬ",
    "MENU_LOSE_TITLE": "УРОВЕНЬ ПРОВАЛЕН", "MENU_LOSE_SUBTITLE": "Попробуй ещё раз!", "MENU_RETRY": "ЕЩЁ РАЗ",
    "MENU_WIN_TITLE": "УРОВЕНЬ ПРОЙДЕН!", "MENU_WIN_SUBTITLE": "Лаборатория растёт!", "MENU_NEXT": "ДАЛЕЕ",
    "SIGN_LAB_1": "ЛАБ 1", "SIGN_LAB_2": "ЛАБ 2", "SIGN_LAB_3": "ЛАБ 3", "SIGN_DNA": "ДНК",
    "SIGN_SNIPER_POST": "СНАЙПЕРСКИЙ ПОСТ", "RATE_TITLE": "Нравится Cladeworks?",
    "RATE_SUBTITLE": "Нажми на звезду, чтобы оценить лабораторию",
    "RATE_FEEDBACK_TITLE": "Что нам улучшить?",
    "RATE_FEEDBACK_TEXT": "Спасибо! Твоя оценка помогает нам сделать лабораторию лучше.", "RATE_SEND": "ОТПРАВИТЬ",
    "SETTINGS_TITLE": "НАСТРОЙКИ", "SETTINGS_SOUND": "Звук", "SETTINGS_MUSIC": "Музыка",
    "SETTINGS_VIBRATION": "Вибрация", "SETTINGS_PRIVACY": "Конфиденциальность", "SETTINGS_LANGUAGE": "Язык",
    "HOUSE_AD_TITLE": "Реклама Cladeworks", "HOUSE_AD_REWARD_IN": "Награда через {0} с",
    "HOUSE_AD_REWARD_EARNED": "Награда получена", "HOUSE_AD_CLOSE_IN": "Закрыть через {0} с",
}

JA = {
    "SIGN_ZOO": "動物園",
    "LANGUAGE_NAME": "日本語",
    "HOUSE_AD_KIND_REWARDED": "リワード動画", "HOUSE_AD_KIND_INTERSTITIAL": "インタースティシャル",
    "HUD_PAD": "メモ", "HUD_FEED": "エサ", "HUD_FIRE": "発射", "HUD_UNDO": "戻す",
    "HUD_NEW_CAPTURE": "新たな捕獲！", "MENU_HOME_SUBTITLE": "恐竜ラボ", "MENU_PLAY": "プレイ",
    "MENU_LOSE_TITLE": "レベル失敗", "MENU_LOSE_SUBTITLE": "もう一度挑戦しよう！", "MENU_RETRY": "リトライ",
    "MENU_WIN_TITLE": "レベルクリア！", "MENU_WIN_SUBTITLE": "ラボが大きくなった！", "MENU_NEXT": "次へ",
    "SIGN_LAB_1": "ラボ 1", "SIGN_LAB_2": "ラボ 2", "SIGN_LAB_3": "ラボ 3", "SIGN_DNA": "DNA",
    "SIGN_SNIPER_POST": "狙撃ポスト", "RATE_TITLE": "Cladeworks は楽しい？",
    "RATE_SUBTITLE": "星をタップしてラボを評価してね", "RATE_FEEDBACK_TITLE": "どうすれば良くなる？",
    "RATE_FEEDBACK_TEXT": "ありがとう！あなたの評価がより良いラボ作りに役立ちます。", "RATE_SEND": "送信",
    "SETTINGS_TITLE": "設定", "SETTINGS_SOUND": "効果音", "SETTINGS_MUSIC": "音楽",
    "SETTINGS_VIBRATION": "振動", "SETTINGS_PRIVACY": "プライバシー", "SETTINGS_LANGUAGE": "言語",
    "HOUSE_AD_TITLE": "Cladeworks 広告", "HOUSE_AD_REWARD_IN": "報酬まで {0} 秒",
    "HOUSE_AD_REWARD_EARNED": "報酬を獲得", "HOUSE_AD_CLOSE_IN": "{0} 秒後に閉じる",
}

ZH = {
    "SIGN_ZOO": "动物园",
    "LANGUAGE_NAME": "中文",
    "HOUSE_AD_KIND_REWARDED": "奖励视频", "HOUSE_AD_KIND_INTERSTITIAL": "插页广告",
    "HUD_PAD": "笔记", "HUD_FEED": "喂食", "HUD_FIRE": "射击", "HUD_UNDO": "撤销",
    "HUD_NEW_CAPTURE": "新捕获！", "MENU_HOME_SUBTITLE": "恐龙实验室", "MENU_PLAY": "开始",
    "MENU_LOSE_TITLE": "关卡失败", "MENU_LOSE_SUBTITLE": "再试一次！", "MENU_RETRY": "重试",
    "MENU_WIN_TITLE": "关卡完成！", "MENU_WIN_SUBTITLE": "实验室扩大了！", "MENU_NEXT": "下一关",
    "SIGN_LAB_1": "实验室 1", "SIGN_LAB_2": "实验室 2", "SIGN_LAB_3": "实验室 3", "SIGN_DNA": "DNA",
    "SIGN_SNIPER_POST": "狙击台", "RATE_TITLE": "喜欢 Cladeworks 吗？",
    "RATE_SUBTITLE": "点击星星为实验室评分", "RATE_FEEDBACK_TITLE": "我们如何做得更好？",
    "RATE_FEEDBACK_TEXT": "谢谢！你的评分帮助我们打造更好的实验室。", "RATE_SEND": "发送",
    "SETTINGS_TITLE": "设置", "SETTINGS_SOUND": "音效", "SETTINGS_MUSIC": "音乐",
    "SETTINGS_VIBRATION": "振动", "SETTINGS_PRIVACY": "隐私政策", "SETTINGS_LANGUAGE": "语言",
    "HOUSE_AD_TITLE": "Cladeworks 广告", "HOUSE_AD_REWARD_IN": "{0} 秒后获得奖励",
    "HOUSE_AD_REWARD_EARNED": "已获得奖励", "HOUSE_AD_CLOSE_IN": "{0} 秒后可关闭",
}

KO = {
    "SIGN_ZOO": "동물원",
    "LANGUAGE_NAME": "한국어",
    "HOUSE_AD_KIND_REWARDED": "보상형 동영상", "HOUSE_AD_KIND_INTERSTITIAL": "전면 광고",
    "HUD_PAD": "수첩", "HUD_FEED": "먹이", "HUD_FIRE": "발사", "HUD_UNDO": "취소",
    "HUD_NEW_CAPTURE": "새로운 포획!", "MENU_HOME_SUBTITLE": "공룡 연구소", "MENU_PLAY": "플레이",
    "MENU_LOSE_TITLE": "레벨 실패", "MENU_LOSE_SUBTITLE": "다시 도전해 보세요!", "MENU_RETRY": "재도전",
    "MENU_WIN_TITLE": "레벨 완료!", "MENU_WIN_SUBTITLE": "연구소가 커졌어요!", "MENU_NEXT": "다음",
    "SIGN_LAB_1": "연구실 1", "SIGN_LAB_2": "연구실 2", "SIGN_LAB_3": "연구실 3", "SIGN_DNA": "DNA",
    "SIGN_SNIPER_POST": "저격 초소", "RATE_TITLE": "Cladeworks 재미있나요?",
    "RATE_SUBTITLE": "별을 눌러 연구소를 평가해 주세요", "RATE_FEEDBACK_TITLE": "어떻게 개선할까요?",
    "RATE_FEEDBACK_TEXT": "감사합니다! 평가는 더 나은 연구소를 만드는 데 도움이 됩니다.", "RATE_SEND": "보내기",
    "SETTINGS_TITLE": "설정", "SETTINGS_SOUND": "효과음", "SETTINGS_MUSIC": "음악",
    "SETTINGS_VIBRATION": "진동", "SETTINGS_PRIVACY": "개인정보 보호", "SETTINGS_LANGUAGE": "언어",
    "HOUSE_AD_TITLE": "Cladeworks 광고", "HOUSE_AD_REWARD_IN": "{0}초 후 보상",
    "HOUSE_AD_REWARD_EARNED": "보상 획득", "HOUSE_AD_CLOSE_IN": "{0}초 후 닫기",
}

TABLES = {"EN": EN, "FR": FR, "DE": DE, "ES": ES, "IT": IT, "PT": PT, "NL": NL, "PL": PL, "TR": TR, "RU": RU,
          "JA": JA, "ZH": ZH, "KO": KO}
