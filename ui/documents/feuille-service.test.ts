import { execFile } from 'node:child_process';
import { mkdtemp, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { describe, expect, it } from 'vitest';
import { TAMPON_DEPLACEMENT_DEFAUT_MINUTES } from '../core/parametres/structure';
import { analyserSaison } from '../workspace/troupe/saison';
import { documentFeuilleService, MENTION_RESERVE, messagesFeuilleService } from './feuille-service';
import { produirePdf } from './pdf';

const executer = promisify(execFile);

const saison = analyserSaison({
  tamponMinutes: TAMPON_DEPLACEMENT_DEFAUT_MINUTES,
  pieces: [
    {
      id: 'p1',
      titre_spectacle: 'Les Tambours du Carrefour',
      distribution: [
        { membre_id: 'awa', nom: 'Awa', role: 'Mama Nzinga' },
        { membre_id: 'jean', nom: 'Jean', role: 'Le griot' },
      ],
    },
  ],
  repetitions: [
    {
      id: 'r1',
      date_seance: '10/03/2027',
      piece_travaillee: 'les tambours du carrefour',
      lieu_plateau: 'Espace Culturel Bertin Malonga Nkéri',
      convocation: { heure_debut: '09:00', heure_fin: '12:00', retires: [], ajoutes: ['regie'] },
    },
    { id: 'r2', date_seance: '10/03/2027', piece_travaillee: 'Autre', lieu_plateau: 'Ailleurs', statut: 'Reportée' },
    { id: 'r3', date_seance: '11/03/2027', piece_travaillee: 'Les Tambours du Carrefour', lieu_plateau: 'Théâtre' },
  ],
  representations: [
    {
      id: 's1',
      date_spectacle: '10/03/2027',
      spectacle_joue: 'Les Tambours du Carrefour',
      lieu_diffusion: 'Institut français',
      convocation: { heure_debut: '19:30', heure_fin: '', retires: ['jean'], ajoutes: [] },
    },
  ],
  membres: [
    { id: 'awa', nom: 'Awa Mabiala', telephone: '+242 06 123 45 67' },
    { id: 'jean', nom: 'Jean Okemba', telephone: '' },
    { id: 'regie', nom: 'Régis Lumière', telephone: '06 55 44 33 22' },
    { id: 'nina', nom: 'Nina Sans-Appel', telephone: '06 00 00 00 01' },
  ],
});

describe('feuille de service', () => {
  it('draws the day’s sessions in time order with who is called, read back by poppler', async () => {
    const document = documentFeuilleService(saison, '2027-03-10', { nomOrganisme: 'Troupe du Fleuve' });
    expect(document.lignes).toEqual([
      [
        '09:00–12:00',
        'Répétition — les tambours du carrefour',
        'Espace Culturel Bertin Malonga Nkéri',
        'Awa Mabiala (Mama Nzinga), Jean Okemba (Le griot), Régis Lumière',
      ],
      [
        'à partir de 19:30',
        'Représentation — Les Tambours du Carrefour',
        'Institut français',
        'Awa Mabiala (Mama Nzinga)',
      ],
    ]);
    const dossier = await mkdtemp(join(tmpdir(), 'feuille-'));
    const chemin = join(dossier, 'feuille.pdf');
    await writeFile(chemin, Buffer.from((await produirePdf(document)).base64, 'base64'));
    const texte = (await executer('pdftotext', ['-raw', chemin, '-'])).stdout.replace(/\s+/g, ' ');
    for (const attendu of [
      'FEUILLE DE SERVICE',
      '10/03/2027',
      '09:00–12:00',
      'à partir de 19:30',
      'Espace Culturel Bertin Malonga Nkéri',
      'Institut français',
      'Awa Mabiala (Mama Nzinga)',
      'Régis Lumière',
      MENTION_RESERVE,
    ]) {
      expect(texte).toContain(attendu);
    }
    expect(texte).not.toContain('Nina');
    expect(texte).not.toContain('Ailleurs');
  });

  it('gives each person called one WhatsApp link with only their lines, and nothing to the others', () => {
    const telephones = new Map([
      ['awa', '+242 06 123 45 67'],
      ['jean', ''],
      ['regie', '06 55 44 33 22'],
      ['nina', '06 00 00 00 01'],
    ]);
    const messages = messagesFeuilleService(saison, '2027-03-10', telephones, 'Troupe du Fleuve');
    const lus = messages.map((m) => {
      const lien = new URL(m.lien);
      return { nom: m.nom, adresse: `${lien.origin}${lien.pathname}`, texte: lien.searchParams.get('text') };
    });
    const entete = (nom: string) =>
      `Troupe du Fleuve — Feuille de service du 10/03/2027\nBonjour ${nom}, vous êtes convoqué·e :\n`;
    const repetition =
      '• 09:00–12:00 · Répétition « les tambours du carrefour » · Espace Culturel Bertin Malonga Nkéri';
    expect(lus).toEqual([
      {
        nom: 'Awa Mabiala',
        adresse: 'https://wa.me/242061234567',
        texte: `${entete('Awa Mabiala')}${repetition} · rôle : Mama Nzinga\n• à partir de 19:30 · Représentation « Les Tambours du Carrefour » · Institut français · rôle : Mama Nzinga\nSous réserve de modification.`,
      },
      {
        nom: 'Jean Okemba',
        // No number: WhatsApp asks whom to send it to.
        adresse: 'https://wa.me/',
        texte: `${entete('Jean Okemba')}${repetition} · rôle : Le griot\nSous réserve de modification.`,
      },
      {
        nom: 'Régis Lumière',
        adresse: 'https://wa.me/0655443322',
        texte: `${entete('Régis Lumière')}${repetition}\nSous réserve de modification.`,
      },
    ]);
  });
});
