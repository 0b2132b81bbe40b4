// The page's host: answers the game's host calls the way the desktop host
// does. Adverts and the reward video end at once (host value 0, delivered by
// the game on its next frame), the application information carries this
// build's version, toasts are shown over the canvas, and the pages and
// leaderboards a phone would open are shown as toasts; sign-in and the
// notification permission are console lines.
'use strict';

const AmbrellHost = (function () {
  const HOST_CLASS = 'com/vantu/assist/G';
  const VERSION = '@PROJECT_VERSION@';
  const TOAST_MS = 2000;

  function toast(text) {
    const overlay = document.getElementById('overlay');
    const box = document.createElement('div');
    box.className = 'toast';
    box.textContent = text;
    overlay.appendChild(box);
    setTimeout(() => box.remove(), TOAST_MS);
  }

  function sendValue(value) {
    Module.ccall('ambrell_host_send_int_value', null, ['number'], [value]);
  }

  function appInfo() {
    Module.ccall('ambrell_host_app_info', null,
      ['string', 'string', 'string', 'string', 'string', 'string', 'number', 'number'],
      ['ambrell', 'web', '', VERSION, '', '', 0, 0]);
  }

  const page = (what) => () => toast(what);
  // What a phone does without showing anything: a console line, as the
  // desktop host's log.
  const logged = (what) => () => console.log(what);
  // name + JNI signature -> what the host does with the arguments.
  const methods = {
    'CallAppInfo()V': appInfo,
    'ShowADFront()V': () => sendValue(0),
    'ShowVideoAD(I)V': () => sendValue(0),
    'ShowToast(Ljava/lang/String;)V': (text) => toast(text),
    'GetCrossCursor(I)I': () => -1,
    'CallMorePage()V': page('host: more games page'),
    'CallMarketBrowser()V': page('host: store page'),
    'CallPrivacy()V': page('host: privacy page'),
    'CallCrossPop()V': page('host: cross-promotion popup'),
    'CallAppShare()V': page('host: share sheet'),
    'CallNotice()V': page('host: notice'),
    'GoogleLogin()V': logged('host: sign-in'),
    'AskNotificationPermission()V': logged('host: notification permission'),
    'CallLeaderBoard(I)V': (board) => toast('host: show leaderboard ' + board),
    'SendLeaderBoard(IJ)V': () => {},
    'Vibrate(I)V': (ms) => { if (navigator.vibrate) navigator.vibrate(ms); },
    'LoadADFront(I)V': () => {},
  };

  // The game's arguments: one value a line, kind letter first ("I12", "J-4",
  // "Z1", "S<text>"), texts with backslashes and line ends escaped.
  function decode(encoded) {
    const lines = encoded.split('\n');
    lines.pop();
    return lines.map((line) => {
      const body = line.substring(1);
      switch (line.charAt(0)) {
        case 'S': return body.replace(/\\(.)/g, (m, c) => (c === 'n' ? '\n' : c));
        case 'Z': return body === '1';
        default: return Number(body);
      }
    });
  }

  return {
    version: VERSION,
    toast,
    callEncoded(cls, name, signature, encoded) {
      return this.call(cls, name, signature, decode(encoded));
    },
    // The result as a number or text ('' for a void method); null when there
    // is no such method on the host class.
    call(cls, name, signature, args) {
      const method = cls === HOST_CLASS ? methods[name + signature] : undefined;
      if (!method) return null;
      const result = method(...args);
      return result === undefined ? '' : result;
    },
  };
})();
globalThis.AmbrellHost = AmbrellHost;
