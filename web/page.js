// Starts the game in the page: fits the canvas to the largest 9:16
// rectangle of the window, reads the page's address, takes the profile's
// lock (one tab per profile), fills the game's directory from IndexedDB,
// asks for persistent storage and loads the game; registers the service
// worker that keeps the game for offline play. Without the lock or the
// storage the game plays on a fresh profile in memory, and says so. The
// game hands the page the files it offers as downloads (the hand history's
// export, from the list of the last hands).
//
//   index.html                    the game, saving in this browser's storage
//   index.html?autoplay=N&time=T  N hands played by the computer on a fresh
//                                 profile in memory (touches no saved data);
//                                 each hand's line goes to the console
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const overlay = document.getElementById('overlay');
  const notice = document.getElementById('notice');
  const PROFILE_LOCK = 'ambrell-profile';

  // The largest 9:16 rectangle that fits the window, centred; the overlay
  // (toasts) covers the same rectangle. The game draws into the canvas at
  // this size and maps touches through it.
  function fit() {
    const w = window.innerWidth;
    const h = window.innerHeight;
    let cw = w;
    let ch = Math.floor((w * 16) / 9);
    if (ch > h) {
      ch = h;
      cw = Math.floor((h * 9) / 16);
    }
    const left = Math.floor((w - cw) / 2);
    const top = Math.floor((h - ch) / 2);
    for (const el of [canvas, overlay]) {
      el.style.left = left + 'px';
      el.style.top = top + 'px';
      el.style.width = cw + 'px';
      el.style.height = ch + 'px';
    }
    overlay.style.fontSize = Math.max(10, Math.round(ch / 40)) + 'px';
  }
  fit();
  window.addEventListener('resize', fit);

  function say(text) {
    notice.textContent = text;
    notice.style.display = 'flex';
  }

  // The game's arguments from the address.
  function gameArguments(params) {
    const args = [];
    const autoplay = params.get('autoplay');
    if (autoplay !== null) {
      args.push('--autoplay', autoplay, '--jsonl');
      if (params.get('time') !== null) args.push('--time', params.get('time'));
    }
    return args;
  }

  // Offers `bytes` as a download named `name` (the game calls it).
  function offerDownload(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    // The browser has taken the bytes once the click's task is over.
    setTimeout(() => URL.revokeObjectURL(url), 0);
  }

  function loadGame(args, records) {
    window.Module = {
      canvas,
      arguments: args,
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
      offerDownload,
      onGameEnded: () => say(args.length ? '자동 대국이 끝났습니다.' : '게임을 종료했습니다.\n다시 하려면 페이지를 새로 고쳐 주세요.'),
      preRun: [() => {
        if (records) {
          AmbrellStore.fill(FS, records);
          Module.ambrellStore = AmbrellStore;
        }
      }],
    };
    AmbrellStore.onFailed = (reason) => Module.ccall('ambrell_web_flush_failed', null, ['string'], [reason]);
    AmbrellStore.onRecovered = () => {
      console.warn('ambrell: ' + AmbrellStore.dir + ' saved again to the browser\'s storage');
      AmbrellHost.toast('다시 저장했습니다.');
    };
    const script = document.createElement('script');
    script.src = 'ambrell.js';
    document.body.appendChild(script);
  }

  // The game on a fresh profile in memory, the player told that nothing is
  // kept (the stored records are neither read nor written).
  function playUnsaved(why) {
    console.warn('ambrell: ' + why + '; nothing will be saved');
    loadGame(args, null);
    AmbrellHost.toast('이 브라우저에서는 진행 상황이 저장되지 않습니다.');
  }

  // The service worker keeps this build for play without a network (sw.js);
  // a page that cannot have one (not served securely) plays online only.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('ambrell: no offline copy of the game (' + e + ')'));
  }

  const params = new URLSearchParams(location.search);
  const args = gameArguments(params);
  if (params.get('autoplay') !== null) {
    loadGame(args, null);
    return;
  }
  // Without Web Locks (an old browser, a page not served securely) this tab
  // cannot keep a second one off the profile: it plays without touching it.
  if (!navigator.locks) {
    playUnsaved('this browser has no Web Locks to keep a second tab off the saved game');
    return;
  }
  // Held for the life of the tab; a second tab on this profile is refused.
  navigator.locks.request(PROFILE_LOCK, { ifAvailable: true }, async (lock) => {
    if (!lock) {
      console.warn('ambrell: the profile is open in another tab; this tab does not start the game');
      say('게임이 이미 다른 탭에서 실행 중입니다.\n그 탭을 닫은 뒤 이 페이지를 새로 고쳐 주세요.');
      return;
    }
    const records = await AmbrellStore.open().then(() => AmbrellStore.readAll()).catch((e) => {
      playUnsaved('the browser\'s storage cannot be opened (' + e + ')');
      return null;
    });
    if (records) {
      AmbrellStore.askPersistence();
      // A save still waiting for the flush in flight is written before the
      // page goes; a hidden page too, which a phone may end without a pagehide.
      window.addEventListener('pagehide', () => AmbrellStore.flushPending());
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden') AmbrellStore.flushPending();
      });
      loadGame(args, records);
    }
    await new Promise(() => {});
  });
})();
